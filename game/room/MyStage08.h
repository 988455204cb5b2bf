#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 08. A grid of fixed lasers with six jewels in its gaps.
class MyStage08 : public MyAbstractStageLayer {
public:
    static MyStage08* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage08() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
