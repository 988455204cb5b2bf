/*
 * Keeps one focused place among the touch targets of the shown screen and draws an outline around
 * it. follow takes in a frame's targets and finds the focused box again by its position and size,
 * since an index means nothing from one list to the next; move and pressPoint act on the list it
 * stored last, so it has to run before them. index is -1 while the ring is hidden, and remembered
 * can then still hold the last box so that the ring returns there. The static functions choose
 * among boxes and touch no state.
 */
#include "platform/shell/keyboard/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "platform/shell/GameView.h"
#include "platform/shell/keyboard/RingOutline.h"

namespace shell {

namespace {

constexpr float kSameBox = 2;                       // points: a box that moved this little is the same
constexpr float kMainShare = 0.9f;                  // a box this near the largest counts as one of them

// Compares centres and sizes, each within 2 points, so a target that shifts slightly between
// frames still counts as the same one. A centre at 100 matches one at 101.5 but not one at 102.
bool sameBox(const engine::Rect& a, const engine::Rect& b)
{
    return std::fabs(a.getMidX() - b.getMidX()) < kSameBox && std::fabs(a.getMidY() - b.getMidY()) < kSameBox &&
           std::fabs(a.size.width - b.size.width) < kSameBox && std::fabs(a.size.height - b.size.height) < kSameBox;
}

float distance(const engine::Rect& a, const engine::Rect& b)
{
    return std::hypot(a.getMidX() - b.getMidX(), a.getMidY() - b.getMidY());
}

} // namespace

FocusRing::~FocusRing()
{
    clear();
}

// Once some target has keyboardDefault set, size no longer matters. Otherwise, with a largest area
// of 10000, a box of 9500 competes and one of 8000 does not. The largest box qualifies by itself,
// so -1 comes back only for an empty list.
int FocusRing::mainTarget(const std::vector<engine::TouchTarget>& targets)
{
    bool anyDefault = false;
    float largest = 0;
    for (const engine::TouchTarget& target : targets) {
        anyDefault = anyDefault || target.keyboardDefault;
        largest = std::max(largest, target.box.size.width * target.box.size.height);
    }
    const auto candidate = [&](const engine::TouchTarget& target) {
        return anyDefault ? target.keyboardDefault
                          : target.box.size.width * target.box.size.height >= kMainShare * largest;
    };
    for (const int i : readingOrder(targets)) {
        if (candidate(targets[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}

std::vector<int> FocusRing::readingOrder(const std::vector<engine::TouchTarget>& targets)
{
    std::vector<int> byTop(targets.size());
    for (std::size_t i = 0; i < byTop.size(); ++i)
        byTop[i] = static_cast<int>(i);
    const auto box = [&](int i) -> const engine::Rect& { return targets[static_cast<std::size_t>(i)].box; };
    // y grows upwards, so the greatest getMaxY is the topmost box. The row pass below relies on
    // this order, as it looks only at the row opened last.
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) { return box(a).getMaxY() > box(b).getMaxY(); });

    // A box joins the row of the first box above it that it overlaps by half its height or more.
    std::vector<std::vector<int>> rows;
    for (const int i : byTop) {
        const engine::Rect& mine = box(i);
        if (!rows.empty()) {
            const engine::Rect& first = box(rows.back().front());
            const float overlap = std::min(mine.getMaxY(), first.getMaxY()) - std::max(mine.getMinY(), first.getMinY());
            // Measured against the row's first box, not its latest, so a staircase of boxes cannot
            // chain into one row. With heights of 40 and a first box from 60 to 100, a box from 45
            // to 85 overlaps by 25 and joins; one from 35 to 75 overlaps by 15 and opens a new
            // row.
            if (overlap >= std::min(mine.size.height, first.size.height) / 2) {
                rows.back().push_back(i);
                continue;
            }
        }
        rows.push_back({i});
    }
    std::vector<int> order;
    for (std::vector<int>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return box(a).getMidX() < box(b).getMidX(); });
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

int FocusRing::neighbour(const std::vector<engine::TouchTarget>& boxes, const engine::Rect& from, Move direction)
{
    const int count = static_cast<int>(boxes.size());
    if (count == 0)
        return -1;
    if (direction == Move::Next || direction == Move::Previous) {
        const std::vector<int> order = readingOrder(boxes);
        const auto at = std::find_if(order.begin(), order.end(), [&](int i) {
            return sameBox(boxes[static_cast<std::size_t>(i)].box, from);
        });
        // A start that matches no box has no place in the order, so Next enters at the beginning
        // and Previous at the end.
        if (at == order.end())
            return direction == Move::Next ? order.front() : order.back();
        const int place = static_cast<int>(at - order.begin());
        // Adding count - 1 steps back without a negative remainder: with 3 boxes, Previous from
        // place 0 gives (0 + 2) % 3 = 2.
        return order[static_cast<std::size_t>((place + (direction == Move::Next ? 1 : count - 1)) % count)];
    }

    // Along the arrow's way, nearest first; a box off to the side counts as twice as far.
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const engine::Rect& box = boxes[static_cast<std::size_t>(i)].box;
        const float dx = box.getMidX() - from.getMidX();
        const float dy = box.getMidY() - from.getMidY();
        float along = 0, across = 0;
        switch (direction) {
        case Move::Up: along = dy; across = dx; break;
        case Move::Down: along = -dy; across = dx; break;
        case Move::Right: along = dx; across = dy; break;
        case Move::Left: along = -dx; across = dy; break;
        default: break;
        }
        // Drops the boxes behind or level with the start, and the start box itself, whose distance
        // is 0.
        if (along <= kSameBox)
            continue;
        // A box 100 along and level scores 100; one 60 along but 30 off scores 120 and loses. On
        // equal scores the earlier box in the list stays.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

void FocusRing::follow(const std::vector<engine::TouchTarget>& now, const void* screen)
{
    // The pointer serves only as an identity. Resetting index here also keeps the step below from
    // saving the old screen's box as the remembered one.
    if (screen != shownOn) {
        shownOn = screen;
        index = -1;
        remembered.reset();
    }
    // Has to run before targets is replaced, as index refers to the old list. Saving the box anew
    // each frame lets the ring follow one that drifts by less than 2 points a frame.
    if (index >= 0)
        remembered = targets[static_cast<std::size_t>(index)].box;
    index = -1;
    targets = now;
    if (remembered) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (sameBox(targets[i].box, *remembered)) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    draw();
}

// Sets index only: the callers draw afterwards, and they check first that targets is not empty.
void FocusRing::show()
{
    // A screen that names its main button (the result's Next, the title's Start) starts there; else
    // the ring stays near where it was (the speech gives way to the breaker, the breaker to a cell).
    const bool named = std::any_of(targets.begin(), targets.end(),
                                   [](const engine::TouchTarget& target) { return target.keyboardDefault; });
    if (!remembered || named) {
        index = mainTarget(targets);
        return;
    }
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (const float d = distance(targets[i].box, *remembered); d < nearest) {
            nearest = d;
            index = static_cast<int>(i);
        }
    }
}

void FocusRing::move(Move direction)
{
    if (targets.empty())
        return;
    // The key that brings back a hidden ring does not move it as well. When nothing lies that way,
    // the ring stays where it is.
    if (index < 0)
        show();
    else if (const int next = neighbour(targets, targets[static_cast<std::size_t>(index)].box, direction); next >= 0)
        index = next;
    draw();
}

std::optional<engine::Point> FocusRing::pressPoint()
{
    if (targets.empty())
        return std::nullopt;
    if (index < 0) {
        show();
        draw();
    }
    const engine::Rect& box = targets[static_cast<std::size_t>(index)].box;
    return engine::Point(box.getMidX(), box.getMidY());
}

std::optional<engine::Rect> FocusRing::focused() const
{
    if (index < 0)
        return std::nullopt;
    return targets[static_cast<std::size_t>(index)].box;
}

void FocusRing::draw()
{
    engine::Scene* scene = GameView::shownScene();
    if (index < 0 || !scene) {
        if (ring)
            ring->setVisible(false);
        return;
    }
    if (!ring) {
        ring = RingOutline::create();
        // create gives an autoreleased node; this reference keeps it alive from scene to scene
        // until clear releases it.
        ring->retain();
    }
    if (ring->getParent() != scene) {
        ring->removeFromParent(false);
        scene->addChild(ring, kRingZ);
    }
    RingOutline::place(ring, targets[static_cast<std::size_t>(index)].box);
    ring->setVisible(true);
}

void FocusRing::clear()
{
    index = -1;
    remembered.reset();
    shownOn = nullptr;
    targets.clear();
    if (ring) {
        // The node leaves its parent while the reference is still held, so the pointer stays valid
        // for both calls.
        ring->removeFromParent();
        ring->release();
        ring = nullptr;
    }
}

} // namespace shell
