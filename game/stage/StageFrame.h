#pragma once

#include "engine/core/Geometry.h"

class IStageLayerListener;

// Where a room is laid out and whom it reports to: the play scene (null for a room on its own), the
// game's content area and the visible part of the screen, in design points.
struct StageFrame {
    IStageLayerListener* scene = nullptr;
    engine::Point contentOrigin;
    engine::Size contentSize;
    engine::Point visibleOrigin;
    engine::Size visibleSize;
};
