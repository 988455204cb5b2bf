/*
 * Runs a fade as a scene of its own that holds both the outgoing and the incoming scene. update()
 * advances the elapsed time, from which the cover's opacity is computed at drawing, and calls
 * switchScenes() at the middle and finish() at the end. The switched and finished flags make each
 * of those steps happen once, even when one long frame passes both points. Touch dispatch is off
 * from onEnter() to onExit().
 */
#include "engine/director/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming)
{
    return create(duration, incoming, ColorRGB8::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const ColorRGB8& color)
{
    return createInitialised<TransitionFade>(&TransitionFade::initWithDuration, duration, incoming, color);
}

TransitionFade::~TransitionFade()
{
    releaseAndClear(inScene);
    releaseAndClear(outScene);
    releaseAndClear(cover);
}

bool TransitionFade::initWithDuration(float duration_, Scene* incoming, const ColorRGB8& color_)
{
    if (!incoming || !Scene::init())
        return false;
    // Zero, negative and non-finite durations all become 0, which makes onEnter() finish the
    // transition at once.
    duration = std::isfinite(duration_) && duration_ > 0 ? duration_ : 0;
    color = color_;
    assignRetained(inScene, incoming);
    Scene* current = Director::getInstance()->getRunningScene();
    // If the incoming scene is already the running one, outScene stays null, so that scene is not
    // told to leave.
    if (current != incoming)
        assignRetained(outScene, current);
    cover = LayerColor::create(ColorRGBA8(color, 0));
    cover->retain();
    return true;
}

std::uint8_t TransitionFade::getCoverOpacity() const
{
    if (duration <= 0)
        return 0;
    const double half = duration / 2.0;
    // Rises to 1 at the middle and falls back: with a duration of 2, elapsed 0.5 and 1.5 both give
    // 0.5, which rounds to 128. The clamp covers a last frame that overshoots the end.
    const double fraction = elapsed < half ? elapsed / half : 1 - (elapsed - half) / half;
    return static_cast<std::uint8_t>(std::lround(255 * std::clamp(fraction, 0.0, 1.0)));
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    if (outScene)
        outScene->onExitTransitionDidStart();
    if (duration <= 0) {
        finish();
        return;
    }
    scheduleUpdate();
}

void TransitionFade::update(float dt)
{
    if (finished)
        return;
    elapsed += dt;
    const double half = duration / 2.0;
    if (elapsed >= half - FiniteTimeAction::kTimeEpsilon)
        switchScenes();
    if (elapsed >= duration - FiniteTimeAction::kTimeEpsilon)
        finish();
}

// Once, at the middle of the fade or at its end: the outgoing scene leaves, the incoming one enters.
void TransitionFade::switchScenes()
{
    if (switched)
        return;
    switched = true;
    if (outScene && outScene->isRunning()) {
        outScene->onExit();
        outScene->cleanup();
    }
    if (!inScene->isRunning())
        inScene->onEnter();
}

// Hands the incoming scene to the director; the switch happens at this frame's scene-switch point.
void TransitionFade::finish()
{
    if (finished)
        return;
    // Set before the director is asked to switch, so that onExit() returns early and leaves the
    // incoming scene running.
    finished = true;
    switchScenes();
    unscheduleUpdate();
    Director::getInstance()->replaceScene(inScene);
}

// Also reached when another scene replaces the transition before it ends: whatever of the two scenes
// is still running and is not the director's next scene leaves with it.
void TransitionFade::onExit()
{
    Scene::onExit();
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->setDispatchEvents(true);
    if (finished)
        return;
    // This scene already got onExitTransitionDidStart in onEnter(), so it is not sent again here,
    // unlike for the incoming scene below.
    if (outScene && outScene->isRunning()) {
        outScene->onExit();
        outScene->cleanup();
    }
    if (inScene->isRunning() && director->getRunningScene() != inScene) {
        inScene->onExitTransitionDidStart();
        inScene->onExit();
        inScene->cleanup();
    }
}

void TransitionFade::visit(RenderQueue& queue, const AffineTransform& parentToWorld)
{
    Scene* shown = switched ? inScene : outScene;
    if (shown)
        shown->visit(queue, parentToWorld);
    // The cover is drawn after the scene so that it lies on top. Without an outgoing scene, the
    // first half shows the cover alone.
    cover->setOpacity(getCoverOpacity());
    cover->visit(queue, parentToWorld);
}

} // namespace engine
