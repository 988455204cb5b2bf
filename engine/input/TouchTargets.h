#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;
class TouchDispatcher;

// A place where a touch does something now: its box in world (design) points, and whether it is
// what a keyboard presses first (MenuItem::setKeyboardDefault).
struct TouchTarget {
    Rect box;
    bool keyboardDefault = false;
};

// A node whose touch area holds several targets, or that takes touches only at some moments (a
// board of cells, a button that is switched off): it says itself where a touch does something now.
class TouchTargetSource {
public:
    virtual ~TouchTargetSource() = default;
    // Appends the boxes, in world (design) points, where a touch would do something now.
    virtual void appendTouchTargets(std::vector<TouchTarget>& targets) const = 0;
};

// The places, in world (design) points, where a touch on the tree under `root` would do something
// now: the enabled, visible items of enabled menus, what a TouchTargetSource reports, and every
// other visible node that is registered with `dispatcher` (its content box). Hidden subtrees give
// nothing. In tree order, parents before children. This is what keyboard play moves between.
std::vector<TouchTarget> touchTargets(const Node* root, const TouchDispatcher& dispatcher);

// A node's content box in world points.
Rect worldBox(const Node* node);

} // namespace engine
