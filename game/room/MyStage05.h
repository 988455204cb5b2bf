#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 05. Two guard robots walking rectangles that share the middle column.
class MyStage05 : public MyAbstractStageLayer {
public:
    static MyStage05* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage05() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
