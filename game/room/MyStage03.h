#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 03. The first moving laser, sweeping down and up over four rows of three jewels.
class MyStage03 : public MyAbstractStageSpeakLayer {
public:
    static MyStage03* create(const StageFrame& frame);

    using MyAbstractStageSpeakLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage03() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
