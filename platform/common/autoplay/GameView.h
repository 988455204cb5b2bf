#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

class AScene;

// What the autoplay player reads of the screen: which scene is up and settled, whether the game
// runs, whether a node is on show, and where a button's middle lies.
namespace autoplay {

constexpr int kNoSettledScene = -100;

// The scene the player sees: the running scene, or the incoming scene of a running fade.
AScene* shownScene();

// The index of the scene that is shown and takes input; kNoSettledScene while none is, while a
// scene change is pending or a fade runs.
int settledSceneIndex();

// Whether the director is paused: actions and updates stand still (the application is in the
// background).
bool isGamePaused();

// Whether the node and every ancestor are visible (a hidden parent hides its children).
bool isShown(const engine::Node* node);

// The middle of a node in design points of the screen.
engine::Point centreOf(const engine::Node* node);

} // namespace autoplay
