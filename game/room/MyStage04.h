#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 04. The first guard robot, walking round the board over the four corner jewels.
class MyStage04 : public MyAbstractStageSpeakLayer {
public:
    static MyStage04* create(const StageFrame& frame);

    using MyAbstractStageSpeakLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage04() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
