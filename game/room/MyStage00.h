#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 00. The first tutorial: two jewels in the middle column between two fixed vertical lasers.
class MyStage00 : public MyAbstractStageSpeakLayer {
public:
    static MyStage00* create(const StageFrame& frame);

    using MyAbstractStageSpeakLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage00() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
