#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 15. A jewel on every cell, in five colour blocks, and one moving horizontal laser.
class MyStage15 : public MyAbstractStageLayer {
public:
    static MyStage15* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage15() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
