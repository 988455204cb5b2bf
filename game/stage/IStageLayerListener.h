#pragma once

#include "engine/core/Callback.h"

// What a room asks of the play scene that shows it: which room it is, whether this is the first
// attempt since entering, the end of an attempt, and the handler of its pause button. The play scene
// implements it, so a room needs to know nothing of the scene.
class IStageLayerListener {
public:
    virtual ~IStageLayerListener();
    virtual int getStageNo() const = 0;
    virtual bool isFirstStage() const = 0;
    // Called once, when an attempt is over.
    virtual void onMissionFinished() = 0;
    // The scene's onMenuPause with the scene as its target (the pause button keeps the target).
    virtual engine::Callback getMenuPauseCallback() = 0;
};
