#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 12. A camera turning all the way round in the middle and a guard robot walking a rectangle.
class MyStage12 : public MyAbstractStageLayer {
public:
    static MyStage12* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage12() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
