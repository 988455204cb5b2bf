/*
 * Keeps an item's callback with its enabled and selected flags, and looks after the callback's
 * target. `targetRetained` is true while the item holds a reference to that target: it is taken on
 * entering, or in setCallback() while running, and given back on exit, on replacement or in the
 * destructor.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::~MenuItem()
{
    if (targetRetained && callback.getTarget())
        callback.getTarget()->release();
}

bool MenuItem::initWithCallback(const Callback& callback_)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    callback = callback_;
    return true;
}

void MenuItem::onEnter()
{
    Node::onEnter();
    if (!targetRetained && callback.getTarget()) {
        callback.getTarget()->retain();
        targetRetained = true;
    }
}

void MenuItem::onExit()
{
    if (targetRetained && callback.getTarget()) {
        targetRetained = false;
        callback.getTarget()->release();
    }
    Node::onExit();
}

void MenuItem::setCallback(const Callback& callback_)
{
    // The old target is released last. If the new callback has the same target, its count cannot
    // reach zero in between.
    Ref* const oldTarget = targetRetained ? callback.getTarget() : nullptr;
    callback = callback_;
    targetRetained = false;
    if (running && callback.getTarget()) {
        callback.getTarget()->retain();
        targetRetained = true;
    }
    if (oldTarget)
        oldTarget->release();
}

// The handler may remove the menu, the item or the target from the scene; all three stay alive until
// the call returns.
void MenuItem::activate()
{
    if (!enabled || !callback)
        return;
    // A copy is called because the handler may replace this item's callback while it runs.
    const Callback call = callback;
    Ref* const target = call.getTarget();
    retain();
    target->retain();
    call(this);
    target->release();
    release();
}

void MenuItem::selected()
{
    isSelected_ = true;
}

void MenuItem::unselected()
{
    isSelected_ = false;
}

void MenuItem::setEnabled(bool enabled_)
{
    enabled = enabled_;
}

Rect MenuItem::rect() const
{
    // The position marks the anchor, not the corner: a 100 × 40 item centred at (200, 100) starts
    // at (150, 80). Scale and rotation are left out.
    const Point anchor = getAnchorPointInPoints();
    return Rect(position.x - anchor.x, position.y - anchor.y, contentSize.width, contentSize.height);
}

} // namespace engine
