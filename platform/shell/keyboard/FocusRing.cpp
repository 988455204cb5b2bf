#include "platform/shell/keyboard/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "platform/shell/GameView.h"

namespace shell {

namespace {

constexpr float kRingWidth = 6;
constexpr float kRingGap = 3;                       // outside the box
const engine::ColorRGBA8 kRingColour(255, 214, 96, 255);
constexpr float kSameBox = 2;                       // points: a box that moved this little is the same
constexpr float kMainShare = 0.9f;                  // a box this near the largest counts as one of them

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
    int best = -1;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!candidate(targets[i]))
            continue;
        const engine::Rect& box = targets[i].box;
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const engine::Rect& chosen = targets[static_cast<std::size_t>(best)].box;
        const bool sameRow = std::fabs(box.getMidY() - chosen.getMidY()) < chosen.size.height / 2;
        if (sameRow ? box.getMidX() < chosen.getMidX() : box.getMidY() > chosen.getMidY())
            best = static_cast<int>(i);
    }
    return best;
}

int FocusRing::neighbour(const std::vector<engine::TouchTarget>& boxes, const engine::Rect& from, Move direction)
{
    const int count = static_cast<int>(boxes.size());
    if (count == 0)
        return -1;
    int current = -1;
    for (int i = 0; i < count; ++i) {
        if (sameBox(boxes[static_cast<std::size_t>(i)].box, from))
            current = i;
    }
    if (direction == Move::Next)
        return (current + 1) % count;
    if (direction == Move::Previous)
        return current <= 0 ? count - 1 : current - 1;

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
        if (along <= kSameBox)
            continue;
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
    if (screen != shownOn) {
        shownOn = screen;
        index = -1;
        remembered.reset();
    }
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
        ring = engine::Node::create();
        ring->retain();
        for (int side = 0; side < 4; ++side)
            ring->addChild(engine::LayerColor::create(kRingColour, 1, 1));
    }
    if (ring->getParent() != scene) {
        ring->removeFromParent(false);
        scene->addChild(ring, kRingZ);
    }
    const engine::Rect& box = targets[static_cast<std::size_t>(index)].box;
    const float left = box.getMinX() - kRingGap - kRingWidth;
    const float bottom = box.getMinY() - kRingGap - kRingWidth;
    const float width = box.size.width + 2 * (kRingGap + kRingWidth);
    const float height = box.size.height + 2 * (kRingGap + kRingWidth);
    const engine::Rect sides[] = {{left, bottom, width, kRingWidth},
                                  {left, bottom + height - kRingWidth, width, kRingWidth},
                                  {left, bottom, kRingWidth, height},
                                  {left + width - kRingWidth, bottom, kRingWidth, height}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* bar = static_cast<engine::LayerColor*>(ring->getChildren()[i]);
        bar->changeWidthAndHeight(sides[i].size.width, sides[i].size.height);
        bar->setPosition(sides[i].origin);
    }
    ring->setVisible(true);
}

void FocusRing::clear()
{
    index = -1;
    remembered.reset();
    shownOn = nullptr;
    targets.clear();
    if (ring) {
        ring->removeFromParent();
        ring->release();
        ring = nullptr;
    }
}

} // namespace shell
