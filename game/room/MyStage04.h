#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 04. The first guard robot, walking round the board over the four corner jewels.
class MyStage04 : public MyAbstractStageSpeakLayer {
public:
    static MyStage04* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageSpeakLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage04() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
