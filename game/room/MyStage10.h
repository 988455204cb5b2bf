#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 10. Two cameras in opposite corners, each sweeping a quarter circle to and fro.
class MyStage10 : public MyAbstractStageLayer {
public:
    static MyStage10* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage10() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
