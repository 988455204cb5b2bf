#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 07. A moving horizontal and a moving vertical laser crossing the board.
class MyStage07 : public MyAbstractStageLayer {
public:
    static MyStage07* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage07() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
