#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 06. The first surveillance camera, turning a quarter every 2 s over the four jewels around it.
class MyStage06 : public MyAbstractStageSpeakLayer {
public:
    static MyStage06* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageSpeakLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage06() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
