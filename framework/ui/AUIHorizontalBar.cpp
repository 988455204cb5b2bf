/*
 * Empties a bar by narrowing the stencil of a clipping node while the coloured layer inside keeps
 * its full size. Initialisation builds the filling, the clipper and the stencil and schedules
 * update; start then sets the duration, and each frame turns the elapsed time into a horizontal
 * stencil scale. The direction affects only the stencil's anchor and position. The bar holds its
 * own reference to all three nodes, and they stay null until initialisation reaches them.
 */
#include "framework/ui/AUIHorizontalBar.h"

#include <algorithm>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "framework/app/A.h"

AUIHorizontalBar* AUIHorizontalBar::create(const engine::Size& size, const engine::ColorRGBA8& color)
{
    return engine::createInitialised<AUIHorizontalBar>([&](AUIHorizontalBar& bar) { return bar.initWithColor(size, color); });
}

AUIHorizontalBar::~AUIHorizontalBar()
{
    engine::releaseAndClear(barLayer);
    engine::releaseAndClear(clipper);
    engine::releaseAndClear(stencil);
}

bool AUIHorizontalBar::initWithColor(const engine::Size& size, const engine::ColorRGBA8& barColor)
{
    if (A::isInvalidSize(size))
        return false;
    return initWithBarLayer(size, engine::LayerColor::create(barColor, size.width, size.height));
}

// Takes any colour layer as the filling, which is how the gradient variant reuses the whole setup.
// The filling must be stored before initClippingNode runs, since that refuses to work without one.
bool AUIHorizontalBar::initWithBarLayer(const engine::Size& size, engine::LayerColor* layer)
{
    // The bar's own colour stays fully transparent: only the filling is seen.
    if (!engine::LayerColor::initWithColor(engine::ColorRGBA8(0, 0, 0, 0)) || A::isInvalidSize(size) ||
        layer == nullptr)
        return false;
    setContentSize(size);
    layer->setContentSize(size);
    engine::assignRetained(barLayer, layer);
    return initClippingNode(size);
}

bool AUIHorizontalBar::initClippingNode(const engine::Size& size)
{
    if (barLayer == nullptr)
        return false;
    engine::ClippingNode* clip = engine::ClippingNode::create();
    engine::DrawNode* shape = engine::DrawNode::create();
    if (clip == nullptr || shape == nullptr)
        return false;
    if (clipper != nullptr && clipper->getParent() == this)
        removeChild(clipper, true);
    engine::assignRetained(clipper, clip);
    engine::assignRetained(stencil, shape);

    clipper->setContentSize(size);
    addChild(clipper);
    drawStencil(size);
    clipper->setStencil(stencil);
    // On a repeated initialisation the filling still hangs under the old clipper. It is detached
    // before getting a new parent, and the bar's own reference keeps it alive in between.
    if (barLayer->getParent() != nullptr)
        barLayer->removeFromParent(false);
    clipper->addChild(barLayer);
    clipper->setAnchorPoint(engine::Point(0, 0));
    clipper->setPosition(engine::Point(0, 0));
    setAnimationDirection(direction);
    scheduleUpdate();
    return true;
}

void AUIHorizontalBar::drawStencil(const engine::Size& size)
{
    const engine::Point corners[] = {
        {0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    stencil->clear();
    stencil->drawPolygon(corners, 4, engine::ColorRGBAF(1, 1, 1, 1), 0, engine::ColorRGBAF(0, 0, 0, 0));
    // Sized like the rectangle it holds, so its anchor (and the end that stays) is a real point.
    stencil->setContentSize(size);
    placeStencil();
}

// Scaling happens about the anchor, so the anchor picks the end that stays, and the position moves
// with it to keep the unscaled stencil over the bar. With width 200 and direction 1 the anchor
// sits at x = 200; at scale 0.25 the stencil covers 150 to 200.
void AUIHorizontalBar::placeStencil()
{
    const float anchorX = direction == 0 ? 0.0f : 1.0f;
    stencil->setAnchorPoint(engine::Point(anchorX, 0));
    stencil->setPosition(engine::Point(anchorX * stencil->getContentSize().width, 0));
}

void AUIHorizontalBar::setContentSize(const engine::Size& size)
{
    if (A::isInvalidSize(size))
        return;
    engine::LayerColor::setContentSize(size);
    if (barLayer != nullptr)
        barLayer->setContentSize(size);
    if (clipper != nullptr)
        clipper->setContentSize(size);
    // Redrawing leaves the stencil's scale alone, so a resize in the middle of a run keeps the
    // filled fraction.
    if (stencil != nullptr)
        drawStencil(size);
}

bool AUIHorizontalBar::setAnimationDirection(int value)
{
    if (value != 0 && value != 1)
        return false;
    direction = value;
    if (stencil != nullptr)
        placeStencil();
    return true;
}

bool AUIHorizontalBar::start(float duration)
{
    return start(duration, true);
}

bool AUIHorizontalBar::start(float duration, bool reset)
{
    // Written as a negation so that a NaN duration is refused too.
    if (!(duration > 0) || stencil == nullptr)
        return false;
    if (reset)
        stencil->setScale(1);
    animationTime = duration;
    runElapsed = 0;
    running = true;
    paused = false;
    return true;
}

void AUIHorizontalBar::pause()
{
    paused = true;
}

void AUIHorizontalBar::resume()
{
    paused = false;
}

// The stencil isn't touched, so the bar keeps the width it had when stopped.
void AUIHorizontalBar::stop()
{
    animationTime = 0;
    runElapsed = 0;
    running = false;
    paused = false;
}

void AUIHorizontalBar::addEalpseTime(float seconds)
{
    // With a duration of 10 and 4 seconds elapsed, adding 8 gives 10 and adding -6 gives 0. The
    // visible width follows at the next update of a running, unpaused bar.
    runElapsed = std::clamp(runElapsed + seconds, 0.0f, animationTime);
}

void AUIHorizontalBar::update(float dt)
{
    if (!running || paused)
        return;
    runElapsed += dt;
    if (runElapsed > animationTime) {
        // The run is over: the bar is shown empty rather than as it was one frame earlier.
        running = false;
        runElapsed = animationTime;
        setFilledFraction(0);
        return;
    }
    // The duration is above zero here, because only start sets `running` and it rejects anything
    // else. With a duration of 2, an elapsed time of 0.5 gives a fraction of 0.75.
    setFilledFraction(1 - runElapsed / animationTime);
}

void AUIHorizontalBar::setFilledFraction(float fraction)
{
    if (stencil != nullptr)
        stencil->setScaleX(std::clamp(fraction, 0.0f, 1.0f));
}

engine::Rect AUIHorizontalBar::getFilledRect() const
{
    if (stencil == nullptr)
        return engine::Rect();
    return stencil->getBoundingBox();
}
