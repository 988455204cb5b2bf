#pragma once

#include "game/stage/MyAbstractStageLayer.h"

// Room 07. A moving horizontal and a moving vertical laser crossing the board.
class MyStage07 : public MyAbstractStageLayer {
public:
    static MyStage07* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage07() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
