#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 09. A frame of fixed lasers round a block of twelve jewels, dealt anew at every attempt.
class MyStage09 : public MyAbstractStageLayer {
public:
    static MyStage09* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;
    // Deals the room's jewels anew: every attempt has new colours and a new arrangement.
    void onInitialize() override;

protected:
    MyStage09() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
