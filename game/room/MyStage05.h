#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 05. Two guard robots walking rectangles that share the middle column.
class MyStage05 : public MyAbstractStageLayer {
public:
    static MyStage05* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage05() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
