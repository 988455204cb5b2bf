#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 14. Two moving horizontal lasers in step, one over the upper and one over the lower half.
class MyStage14 : public MyAbstractStageLayer {
public:
    static MyStage14* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage14() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
