#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 01. Combos: four red jewels between two fixed horizontal lasers.
class MyStage01 : public MyAbstractStageSpeakLayer {
public:
    static MyStage01* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageSpeakLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage01() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
