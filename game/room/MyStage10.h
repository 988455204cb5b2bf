#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 10. Two cameras in opposite corners, each sweeping a quarter circle to and fro.
class MyStage10 : public MyAbstractStageLayer {
public:
    static MyStage10* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage10() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
