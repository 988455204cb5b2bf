#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/TouchTargets.h"

namespace engine {
class Node;
}

namespace shell {

// Keyboard play: a ring over one of the places of the shown screen where a touch does something
// (engine::touchTargets), moved by the arrow keys and Tab (in reading order), pressed by sending a touch at its centre,
// so the game's own rules decide what the press does. The ring is drawn by the host above the game.
class FocusRing {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };
    static constexpr int kRingZ = 999998;

    FocusRing() = default;
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // The targets of this frame on `screen` (the scene shown). The ring stays on its box while it is
    // there; when the box goes (a page turning, a button switched off) the ring hides and remembers
    // the place, and comes back if the box does. A new screen forgets the ring. Draws the ring.
    void follow(const std::vector<engine::TouchTarget>& targets, const void* screen);
    // Moves the ring. A hidden ring is shown instead: on the screen's keyboard default if it has
    // one, else on the target nearest the place it remembers, else on the main target.
    void move(Move direction);
    // Where a press touches: the focused box's centre, showing the ring first as move() would when
    // it is hidden. Empty when the screen has nothing to touch.
    std::optional<engine::Point> pressPoint();
    std::optional<engine::Rect> focused() const;
    // The ring as drawn (its bars), on the scene shown; null before it was first shown.
    const engine::Node* outline() const { return ring; }
    void clear();

    // The target a move from `from` lands on, among `targets` (an index); -1 when none lies that way.
    // The arrows go to the nearest target that way; Tab and Shift+Tab along the reading order, round.
    static int neighbour(const std::vector<engine::TouchTarget>& targets, const engine::Rect& from, Move direction);
    // The targets' indices as one reads the screen: rows from the top (a box is in the row of the
    // box above it that it overlaps by half its height), each row from the left.
    static std::vector<int> readingOrder(const std::vector<engine::TouchTarget>& targets);
    // The main target: the first keyboard default in reading order (the top row, then the left);
    // without one, the first of the largest boxes (within a tenth) in reading order.
    static int mainTarget(const std::vector<engine::TouchTarget>& targets);

private:
    void draw();
    // Shows a hidden ring: near the remembered place, else on the main target.
    void show();

    std::vector<engine::TouchTarget> targets;
    int index = -1;
    std::optional<engine::Rect> remembered;
    const void* shownOn = nullptr;
    engine::Node* ring = nullptr;   // retained
};

} // namespace shell
