#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 02. The first room without the cell guide: a green and a red row between two fixed vertical lasers.
class MyStage02 : public MyAbstractStageSpeakLayer {
public:
    static MyStage02* create(const StageFrame& frame);

    using MyAbstractStageSpeakLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage02() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
