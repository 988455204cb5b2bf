#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Scene;
}

class MyAbstractStageLayer;
class SceneMain;

// What the run reads of the game on the screen: which scene is up and settled, the room being played
// and its mode, whether the game runs, whether a node is on show, where a button's middle lies. The
// run, its script, keyboard play and the autoplay player all read the game through this one view,
// so they agree on what "shown" and "settled" mean.
class GameView {
public:
    // The index settledSceneIndex() answers while no scene is settled.
    static constexpr int kNoSettledScene = -100;
    // The mode stageMode() answers while no room is being played.
    static constexpr int kNoStageMode = -1;

    // The scene the player sees: the running scene, or the incoming scene of a running fade.
    static engine::Scene* shownScene();
    // The play scene the player sees, or null.
    static SceneMain* playScene();
    // The room of the play scene the player sees, or null.
    static MyAbstractStageLayer* playedRoom();

    // The index of the scene that is shown and takes input; kNoSettledScene while none is, while a
    // scene change is pending or a fade runs.
    static int settledSceneIndex();
    // The stage mode of the play scene's room; kNoStageMode when no room is shown.
    static int stageMode();

    // Whether the director is paused: actions and updates stand still (the application is in the
    // background).
    static bool isGamePaused();

    // Whether the node and every ancestor are visible (a hidden parent hides its children).
    static bool isShown(const engine::Node* node);

    // The middle of a node in design points of the screen.
    static engine::Point centreOf(const engine::Node* node);
};
