#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 12. A camera turning all the way round in the middle and a guard robot walking a rectangle.
class MyStage12 : public MyAbstractStageLayer {
public:
    static MyStage12* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage12() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
