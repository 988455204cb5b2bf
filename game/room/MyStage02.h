#pragma once

#include "game/stage/MyAbstractStageSpeakLayer.h"

// Room 02. The first room without the cell guide: a green and a red row between two fixed vertical lasers.
class MyStage02 : public MyAbstractStageSpeakLayer {
public:
    static MyStage02* create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize);

    using MyAbstractStageSpeakLayer::init;
    bool init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
              const engine::Point& visibleOrigin, const engine::Size& visibleSize) override;

protected:
    MyStage02() = default;
    friend class MyAbstractStageLayer;   // its createStage builds the room
};
