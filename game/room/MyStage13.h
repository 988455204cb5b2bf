#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 13. Two cameras back to back in the middle, eighteen jewels around them.
class MyStage13 : public MyAbstractStageLayer {
public:
    static MyStage13* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage13() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
