#include "engine/director/Director.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/actions/ActionManager.h"
#include "engine/backend/Backend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Atomic because other threads read it to queue tasks; it is only written on the game thread.
std::atomic<Director*> instance{nullptr};

// Longest measured step, in animation intervals: at 1/60 s a stall of 2 s counts as 4/60 s, so
// nothing leaps ahead.
constexpr double kMaxFrameIntervals = 4;

// QUIBO_DRAW_EVERY_FRAME=1 (any value but empty or 0) draws every frame for the whole run.
bool drawEveryFrameAsked()
{
    const char* const asked = std::getenv("QUIBO_DRAW_EVERY_FRAME");
    return asked && *asked && std::strcmp(asked, "0") != 0;
}

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Creates the director on first use. The load and the store are separate steps, so that first call
// belongs on the game thread; getInstanceIfAny never creates one.
Director* Director::getInstance()
{
    Director* director = instance.load();
    if (!director) {
        director = new Director();
        instance = director;
    }
    return director;
}

Director* Director::getInstanceIfAny()
{
    return instance;
}

void Director::purge()
{
    Director* director = instance.load();
    if (!director)
        return;
    // The scene leaves while the director still exists: layers unregister from its dispatchers.
    if (Scene* scene = director->runningScene) {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    releaseAndClear(director->runningScene);
    releaseAndClear(director->nextScene);
    director->actionManager->removeAllActions();
    director->scheduler->unscheduleAll();
    director->touchDispatcher->removeAllDelegates();
    director->keypadDispatcher->removeAllDelegates();
    // Cleared before the delete, so getInstanceIfAny answers null rather than a director being
    // destroyed.
    instance = nullptr;
    delete director;
}

Director::Director()
    : scheduler(std::make_unique<Scheduler>()),
      actionManager(std::make_unique<ActionManager>()),
      touchDispatcher(std::make_unique<TouchDispatcher>()),
      keypadDispatcher(std::make_unique<KeypadDispatcher>()),
      renderQueue(std::make_unique<RenderQueue>()),
      drawnQueue(std::make_unique<RenderQueue>()),
      drawEveryFrame(drawEveryFrameAsked())
{
}

Director::~Director() = default;

// --- backend and view ---

void Director::setBackend(std::unique_ptr<Backend> backend_)
{
    backend = std::move(backend_);
    frameInvalid = true;   // a new surface holds nothing drawn yet
    if (backend)
        setFrameSize(backend->frameSize());
}

void Director::setFrameSize(const Size& pixels)
{
    frameSize = pixels;
    updateViewGeometry();
}

void Director::setDesignResolutionSize(const Size& design, ResolutionPolicy policy_)
{
    designSize = design;
    policy = policy_;
    updateViewGeometry();
}

void Director::updateViewGeometry()
{
    frameInvalid = true;   // the same draw list lands on other pixels
    if (designSize.width <= 0 || designSize.height <= 0 || frameSize.width <= 0 || frameSize.height <= 0) {
        scaleX = scaleY = 1;
        return;
    }
    const float byWidth = frameSize.width / designSize.width;
    const float byHeight = frameSize.height / designSize.height;
    const float scale = policy == ResolutionPolicy::NoBorder ? std::max(byWidth, byHeight) : std::min(byWidth, byHeight);
    scaleX = scaleY = scale;
}

Size Director::getWinSize() const
{
    if (designSize.width > 0 && designSize.height > 0)
        return designSize;
    return frameSize;
}

Size Director::getVisibleSize() const
{
    if (designSize.width <= 0 || designSize.height <= 0)
        return frameSize;
    if (policy == ResolutionPolicy::ShowAll)
        return designSize;
    // The part of the design the frame has room for: in the NoBorder example 1200 / 3 by 600 / 3,
    // so 400x200 of 400x300.
    return Size(frameSize.width / scaleX, frameSize.height / scaleY);
}

Point Director::getVisibleOrigin() const
{
    if (designSize.width <= 0 || designSize.height <= 0 || policy == ResolutionPolicy::ShowAll)
        return Point();
    const Size visible = getVisibleSize();
    // The crop is centred: with 200 of 300 points visible, the lowest visible y is 50.
    return Point((designSize.width - visible.width) / 2, (designSize.height - visible.height) / 2);
}

Point Director::getViewportOffset() const
{
    const Size visible = getVisibleSize();
    // Width of the bars in pixels: ShowAll at scale 2 draws 800 of 1200 pixels, leaving 200 on the
    // left.
    return Point((frameSize.width - visible.width * scaleX) / 2, (frameSize.height - visible.height * scaleY) / 2);
}

Point Director::convertFramePixelToDesign(const Point& pixelTopLeft) const
{
    const Point origin = getVisibleOrigin();
    const Point offset = getViewportOffset();
    // Frame pixels count down from the top and design points up from the bottom, hence the flip by
    // the frame height. convertDesignToFramePixel is the exact reverse, so change both together.
    return Point(origin.x + (pixelTopLeft.x - offset.x) / scaleX,
                 origin.y + (frameSize.height - pixelTopLeft.y - offset.y) / scaleY);
}

Point Director::convertDesignToFramePixel(const Point& design) const
{
    const Point origin = getVisibleOrigin();
    const Point offset = getViewportOffset();
    return Point(offset.x + (design.x - origin.x) * scaleX,
                 frameSize.height - offset.y - (design.y - origin.y) * scaleY);
}

void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0)
        animationInterval = seconds;
}

// --- scenes ---

void Director::runWithScene(Scene* scene)
{
    if (!scene)
        return;
    // Only the first scene enters at once; later ones take the deferred path.
    if (runningScene) {
        replaceScene(scene);
        return;
    }
    assignRetained(runningScene, scene);
    scene->onEnter();
    if (!scene->isTransition())
        scene->onEnterTransitionDidFinish();
}

// Only stores the scene, so the running one is not torn down inside its own callback. A second
// call before the swap replaces the first request.
void Director::replaceScene(Scene* scene)
{
    if (scene)
        assignRetained(nextScene, scene);
}

void Director::setNextScene()
{
    Scene* next = nextScene;  // its reference moves to runningScene
    nextScene = nullptr;
    Scene* previous = runningScene;
    // Asking for the scene already running sends no callbacks; just the extra reference from
    // replaceScene is dropped.
    if (next == previous) {
        next->release();
        return;
    }

    // A transition hands over its two scenes itself; a scene replaced by a transition is the
    // transition's outgoing scene and keeps running under it.
    if (previous) {
        if (previous->isTransition()) {
            previous->onExit();
            previous->cleanup();
        } else if (!next->isTransition()) {
            previous->onExitTransitionDidStart();
            previous->onExit();
            previous->cleanup();
        }
    }
    runningScene = next;
    if (previous)
        previous->release();
    // A scene that a transition brought in is already running and must not enter twice.
    if (!next->isRunning())
        next->onEnter();
    if (!next->isTransition())
        next->onEnterTransitionDidFinish();
}

// --- loop ---

void Director::mainLoop()
{
    const double now = backend ? backend->now() : steadySeconds();
    float dt = static_cast<float>(animationInterval);
    const bool fixed = fixedStep || (backend && backend->wantsFixedStep());
    // A negative lastFrameTime means there is no earlier frame to measure from; the step is then
    // one animation interval, as in fixed-step mode.
    if (!fixed && lastFrameTime >= 0) {
        const double elapsed = std::clamp(now - lastFrameTime, 0.0, kMaxFrameIntervals * animationInterval);
        dt = static_cast<float>(elapsed);
    }
    lastFrameTime = now;
    stepFrame(dt);
}

void Director::stepFrame(float dt)
{
    lastDelta = dt;
    // While paused, tasks stay queued; events and drawing go on.
    if (!paused)
        runTasks();

    if (backend) {
        const Size surface = backend->frameSize();
        if (surface != frameSize)
            setFrameSize(surface);
        // Only noted here: the rest of the frame still runs.
        if (!backend->pollEvents(*this))
            quitRequested = true;
    }

    if (!paused) {
        // Actions first, as the scheduler's most urgent client: an update sees this frame's moves.
        actionManager->update(dt * scheduler->getTimeScale());
        scheduler->update(dt);
    }

    // Read before the swap, which clears nextScene; the texture clean-up below still needs the
    // answer.
    const bool sceneChanged = nextScene != nullptr;
    if (sceneChanged)
        setNextScene();

    drawScene();
    // Drained after drawing, so objects autoreleased during the frame last until it has been
    // drawn.
    AutoreleasePool::shared().drain();
    // The scene that went is gone with the drain; the images only it drew go with it, so memory holds
    // what is on screen rather than every image since the start. One drawn again is decoded again.
    if (sceneChanged)
        TextureCache::getInstance()->removeUnusedTextures();
    ++totalFrames;
}

void Director::drawScene()
{
    renderQueue->clear();
    if (runningScene)
        runningScene->visit(*renderQueue, AffineTransform::IDENTITY);
    lastFrameDrawn = drawEveryFrame || frameInvalid || !renderQueue->drawsSameAs(*drawnQueue);
    if (!lastFrameDrawn) {
        if (backend)
            backend->keepFrame(*this);
        return;
    }
    frameInvalid = false;
    std::swap(renderQueue, drawnQueue);
    ++drawnFrames;
    if (backend)
        backend->render(*drawnQueue, *this);
}

void Director::pause()
{
    paused = true;
    touchDispatcher->setPaused(true);
    keypadDispatcher->setPaused(true);
}

void Director::resume()
{
    // Returning early keeps lastFrameTime, so a stray resume does not disturb the timing.
    if (!paused)
        return;
    paused = false;
    touchDispatcher->setPaused(false);
    keypadDispatcher->setPaused(false);
    lastFrameTime = -1;  // the time spent paused is not one long frame
}

void Director::runOnGameThread(std::function<void()> task)
{
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(taskMutex);
    tasks.push_back(std::move(task));
}

std::size_t Director::pendingTaskCount() const
{
    std::lock_guard<std::mutex> lock(taskMutex);
    return tasks.size();
}

// Tasks queued while these run (by a task or another thread) wait for the next frame.
void Director::runTasks()
{
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(taskMutex);
        // Taking the whole list lets the tasks run without the lock, so a task may call
        // runOnGameThread without deadlock.
        ready.swap(tasks);
    }
    for (auto& task : ready)
        task();
}

} // namespace engine
