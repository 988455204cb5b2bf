#pragma once

#include "engine/core/Geometry.h"

class MyAbstractStageLayer;
class IStageLayerListener;

// The sixteen rooms by number: what the play scene builds for stage number 0 to 15.
class MyStageCatalogue {
public:
    static constexpr int kStageCount = 16;

    // The room of `stageNo` through its class's create (MyStage00::create for 0, ...), autoreleased;
    // null for a number outside 0 to 15 or when the room cannot be built.
    static MyAbstractStageLayer* create(int stageNo, IStageLayerListener* scene, const engine::Point& gameOrigin,
                                        const engine::Size& gameSize, const engine::Point& visibleOrigin,
                                        const engine::Size& visibleSize);
};
