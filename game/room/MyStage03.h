#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 03. The first moving laser, sweeping down and up over four rows of three jewels.
class MyStage03 : public MyAbstractStageSpeakLayer {
public:
    static MyStage03* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageSpeakLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage03() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
