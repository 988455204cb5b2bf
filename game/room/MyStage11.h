#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 11. Twelve jewels in columns 0, 2 and 4 between fixed lasers, dealt anew at every attempt.
class MyStage11 : public MyAbstractStageLayer {
public:
    static MyStage11* create(const StageFrame& frame);

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;
    // Deals the room's jewels anew: every attempt has new colours and a new arrangement.
    void onInitialize() override;

protected:
    MyStage11() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
