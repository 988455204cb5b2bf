#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 15. A jewel on every cell, in five colour blocks, and one moving horizontal laser.
class MyStage15 : public MyAbstractStageLayer {
public:
    static MyStage15* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage15() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
