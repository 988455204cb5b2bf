#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// What the jewel layer knows of every trap. A trap is an engine node that is also a MyTrapProtocol;
// the jewel layer keeps protocol pointers and cross-casts to the node (and back) when it animates one.
class MyTrapProtocol {
public:
    virtual ~MyTrapProtocol() = default;

    // Restarts the trap for a new attempt: pause, then restore, through the overrides.
    virtual void initailize();
    virtual void startAnimateCaughtInTrap() { animatingCaughtInTrap = true; }
    virtual void stopAnimateCaughtInTrap() { animatingCaughtInTrap = false; }
    virtual bool isAnimateCaughtInTrap() { return animatingCaughtInTrap; }
    // Whether a touch at `point` (in the space of the node holding the traps) is caught.
    virtual bool collide(const engine::Point& point);
    virtual void pauseAction() { actionEnabled = false; }
    virtual void restoreAction() { actionEnabled = true; }

    bool isActionEnabled() const { return actionEnabled; }

    // The node side of a trap, or null for a protocol that is not a node.
    static engine::Node* toNode(MyTrapProtocol* trap);
    static MyTrapProtocol* fromNode(engine::Node* node);

protected:
    MyTrapProtocol() = default;

    bool animatingCaughtInTrap = false;
    bool actionEnabled = false;
};
