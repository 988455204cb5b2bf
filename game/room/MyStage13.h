#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 13. Two cameras back to back in the middle, eighteen jewels around them.
class MyStage13 : public MyAbstractStageLayer {
public:
    static MyStage13* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage13() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
