#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 00. The first tutorial: two jewels in the middle column between two fixed vertical lasers.
class MyStage00 : public MyAbstractStageSpeakLayer {
public:
    static MyStage00* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageSpeakLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage00() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
