#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 14. Two moving horizontal lasers in step, one over the upper and one over the lower half.
class MyStage14 : public MyAbstractStageLayer {
public:
    static MyStage14* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;

protected:
    MyStage14() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
