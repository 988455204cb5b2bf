#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 06. The first surveillance camera, turning a quarter every 2 s over the four jewels around it.
class MyStage06 : public MyAbstractStageSpeakLayer {
public:
    static MyStage06* create(const StageFrame& frame);

    using MyAbstractStageSpeakLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage06() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
