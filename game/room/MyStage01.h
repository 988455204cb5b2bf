#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 01. Combos: four red jewels between two fixed horizontal lasers.
class MyStage01 : public MyAbstractStageSpeakLayer {
public:
    static MyStage01* create(const StageFrame& frame);

    using MyAbstractStageSpeakLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage01() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
