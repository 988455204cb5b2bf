#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 08. A grid of fixed lasers with six jewels in its gaps.
class MyStage08 : public MyAbstractStageLayer {
public:
    static MyStage08* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage08() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
