/*
 * Wraps another backend and feeds queued touches and keys into the game alongside that backend's
 * own events. Each pollEvents() delivers the queued touches, then the queued keys, then lets the
 * inner backend poll, and finally routes the window keys that were captured meanwhile and calls
 * the after-input hook. Screenshots come from the inner backend and gain black bars when the
 * surface has them.
 */
#include "platform/desktop/DesktopBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/resources/PngFile.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace desktop {

namespace {

// Queued touches share this one id, so together they act as a single finger.
constexpr int kScriptTouchId = 0;

// Runs while SDL queues an event (on the thread that pumps events: the game thread). A key that
// belongs to an open host dialog is kept from the game.
int SDLCALL filterKeys(void* userdata, SDL_Event* event)
{
    // For SDL, 1 keeps the event and 0 drops it. Key releases and auto-repeats pass through, so
    // holding a key captures it once at most.
    if (event->type != SDL_KEYDOWN || event->key.repeat)
        return 1;
    auto* backend = static_cast<DesktopBackend*>(userdata);
    switch (event->key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return backend->captureWindowKey(ScriptKey::Back) ? 0 : 1;
    case SDL_SCANCODE_F1:
    case SDL_SCANCODE_MENU:
        return backend->captureWindowKey(ScriptKey::Menu) ? 0 : 1;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return backend->captureWindowKey(ScriptKey::Enter) ? 0 : 1;
    default:
        return 1;
    }
}

// Puts the saved frame into a black surface of the whole size, where it sits on screen.
bool padWithBars(const std::string& path, const FrameFit& fit)
{
    SDL_Surface* frame = IMG_Load(path.c_str());
    if (!frame)
        return false;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, fit.surfaceWidth, fit.surfaceHeight, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    bool saved = false;
    if (whole) {
        SDL_FillRect(whole, nullptr, SDL_MapRGBA(whole->format, 0, 0, 0, 255));
        // Copies the pixels as they are; blending would mix translucent ones with the black
        // behind.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_Rect at{fit.offsetX, fit.offsetY, frame->w, frame->h};
        // The frame is already in memory, so the same path can be overwritten with the padded
        // picture.
        saved = SDL_BlitSurface(frame, nullptr, whole, &at) == 0 && engine::savePngFile(whole, path);
        SDL_FreeSurface(whole);
    }
    SDL_FreeSurface(frame);
    if (!saved)
        engine::log("cannot add the bars to the screenshot %s: %s", path.c_str(), SDL_GetError());
    return saved;
}

} // namespace

DesktopBackend::DesktopBackend(std::unique_ptr<engine::Backend> inner, bool listensToSdl_)
    : backend(std::move(inner)), listensToSdl(listensToSdl_)
{
    // SDL holds a bare pointer to this object, which is why the destructor has to remove the
    // filter.
    if (listensToSdl)
        SDL_SetEventFilter(filterKeys, this);
}

DesktopBackend::~DesktopBackend()
{
    if (listensToSdl)
        SDL_SetEventFilter(nullptr, nullptr);
}

bool DesktopBackend::saveScreenshot(const std::string& path)
{
    if (!backend->saveScreenshot(path))
        return false;
    return !surface.hasBars() || padWithBars(path, surface);
}

void DesktopBackend::queueTouch(TouchPhase phase, const engine::Point& design)
{
    touches.push_back(QueuedTouch{phase, design});
}

void DesktopBackend::queueKey(ScriptKey key)
{
    keys.push_back(key);
}

bool DesktopBackend::captureWindowKey(ScriptKey key)
{
    // Enter means nothing to the game, so it always goes to the router.
    if (key != ScriptKey::Enter && !(capturesKeys && capturesKeys()))
        return false;
    // Only stored here, since this runs while SDL is still queueing the event; pollEvents() routes
    // it once the inner poll has returned.
    capturedKeys.push_back(key);
    return true;
}

void DesktopBackend::routeKey(ScriptKey key, engine::Director& director)
{
    // A router takes over every key. Without one, Back and Menu go to the game and Enter is
    // dropped.
    if (keyRouter) {
        keyRouter(key);
        return;
    }
    if (key == ScriptKey::Back)
        director.getKeypadDispatcher()->dispatchBack();
    else if (key == ScriptKey::Menu)
        director.getKeypadDispatcher()->dispatchMenu();
}

bool DesktopBackend::pollEvents(engine::Director& director)
{
    std::deque<QueuedTouch> frameTouches;
    // Emptying the queue first leaves touches queued by a handler for the next frame and keeps the
    // loop's deque unchanged.
    frameTouches.swap(touches);
    engine::TouchDispatcher& dispatcher = *director.getTouchDispatcher();
    for (const QueuedTouch& touch : frameTouches) {
        switch (touch.phase) {
        case TouchPhase::Began: dispatcher.touchBegan(kScriptTouchId, touch.design); break;
        case TouchPhase::Moved: dispatcher.touchMoved(kScriptTouchId, touch.design); break;
        case TouchPhase::Ended: dispatcher.touchEnded(kScriptTouchId, touch.design); break;
        }
    }
    std::deque<ScriptKey> frameKeys;
    // Taken after the touches have run, so a key queued by a touch handler still goes out this
    // frame.
    frameKeys.swap(keys);
    for (const ScriptKey key : frameKeys)
        routeKey(key, director);

    // The result is held back so that captured keys and the hook are still served on the frame
    // that ends the run.
    const bool keepRunning = backend->pollEvents(director);

    std::vector<ScriptKey> windowKeys;
    windowKeys.swap(capturedKeys);
    for (const ScriptKey key : windowKeys)
        routeKey(key, director);

    if (afterInput)
        afterInput();
    return keepRunning;
}

} // namespace desktop
