/*
 * Wraps another backend and adds scripted input, host keys and controllers to it. Scripted touches
 * and keys wait in queues until pollEvents(), while real input is seen by an SDL event filter,
 * which notes host keys in `capturedKeys` and holds them back from the wrapped backend.
 * pollEvents() dispatches the scripted input, lets the wrapped backend poll, and then routes the
 * keys noted. Screenshots also pass through here, to get their black bars.
 */
#include "platform/shell/ShellBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/PngFile.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/shell/keyboard/GameControllers.h"

namespace shell {

namespace {

// Scripted touches share one id, so began, moved and ended reach the dispatcher as the same
// finger.
constexpr int kScriptTouchId = 0;

std::optional<HostKey> keyOf(const SDL_KeyboardEvent& key)
{
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // The question mark is matched by the character, as its place differs between keyboard
    // layouts; the keys below go by their position. Shift with slash covers a system that reports
    // the key without its shift.
    if (key.keysym.sym == SDLK_QUESTION || (key.keysym.sym == SDLK_SLASH && shift))
        return HostKey::Help;
    switch (key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return HostKey::Back;
    case SDL_SCANCODE_MENU: return HostKey::Menu;
    case SDL_SCANCODE_F1: return HostKey::Help;
    case SDL_SCANCODE_F11: return HostKey::FullScreen;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return (key.keysym.mod & KMOD_ALT) ? HostKey::FullScreen : HostKey::Press;
    case SDL_SCANCODE_SPACE: return HostKey::Press;
    case SDL_SCANCODE_UP: return HostKey::Up;
    case SDL_SCANCODE_DOWN: return HostKey::Down;
    case SDL_SCANCODE_LEFT: return HostKey::Left;
    case SDL_SCANCODE_RIGHT: return HostKey::Right;
    case SDL_SCANCODE_TAB: return shift ? HostKey::Previous : HostKey::Next;
    default: return std::nullopt;
    }
}

// Runs while SDL queues an event (on the thread that pumps events: the game thread). Keys the host
// handles are kept from the game; the window's comings and goings and touches are only heard.
int SDLCALL filterEvents(void* userdata, SDL_Event* event)
{
    auto* backend = static_cast<ShellBackend*>(userdata);
    // For SDL, 0 drops the event and 1 lets it into the queue, where the wrapped backend can find
    // it.
    switch (event->type) {
    case SDL_KEYDOWN: {
        const std::optional<HostKey> key = keyOf(event->key);
        if (!key)
            return 1;
        // Holding Enter, for example, presses once: its repeats do not reach captureWindowKey()
        // and stay in SDL's queue.
        if (event->key.repeat)   // a held arrow walks the ring; nothing else repeats
            return *key == HostKey::Up || *key == HostKey::Down || *key == HostKey::Left ||
                           *key == HostKey::Right
                       ? (backend->captureWindowKey(*key) ? 0 : 1)
                       : 1;
        return backend->captureWindowKey(*key) ? 0 : 1;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
        if (GameControllers* pads = backend->controllers()) {
            if (const std::optional<HostKey> key = pads->keyOf(*event))
                backend->captureControllerKey(*key);
        }
        return 0;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        backend->controllersChanged();   // opened or closed after the events, outside SDL's pump
        return 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
        // The event stays in the queue, so the press is noted here and still arrives as a touch
        // through the wrapped backend.
        backend->touchDown();
        return 1;
    case SDL_WINDOWEVENT:
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST || event->window.event == SDL_WINDOWEVENT_MINIMIZED)
            backend->windowEvent(true);
        else if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 event->window.event == SDL_WINDOWEVENT_RESTORED)
            backend->windowEvent(false);
        return 1;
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
        // Copies the frame's pixels as they are, alpha included, instead of blending them with the
        // black below.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        // A frame 1620 wide on a surface 1920 wide with offsetX 150 leaves a bar of 150 on each
        // side. The result replaces the file at the same path.
        SDL_Rect at{fit.offsetX, fit.offsetY, frame->w, frame->h};
        saved = SDL_BlitSurface(frame, nullptr, whole, &at) == 0 && engine::savePngFile(whole, path);
        SDL_FreeSurface(whole);
    }
    SDL_FreeSurface(frame);
    if (!saved)
        engine::log("cannot add the bars to the screenshot %s: %s", path.c_str(), SDL_GetError());
    return saved;
}

} // namespace

ShellBackend::ShellBackend(std::unique_ptr<engine::Backend> inner, bool listensToSdl_)
    : backend(std::move(inner)), listensToSdl(listensToSdl_)
{
    if (!listensToSdl)
        return;
    // Created before the filter is installed, because the filter asks for the controllers as soon
    // as events arrive. SDL keeps the bare `this` pointer, so the filter has to be removed before
    // this object goes.
    gamePads = std::make_unique<GameControllers>();
    gamePads->refresh();
    SDL_SetEventFilter(filterEvents, this);
}

ShellBackend::~ShellBackend()
{
    // This runs before the members are destroyed, so no event can reach a controller set that is
    // already gone.
    if (listensToSdl)
        SDL_SetEventFilter(nullptr, nullptr);
}

bool ShellBackend::saveScreenshot(const std::string& path)
{
    if (!backend->saveScreenshot(path))
        return false;
    // Without bars the wrapped backend's file is already complete; with them, a failure to add the
    // bars makes the whole call fail.
    return !surface.hasBars() || padWithBars(path, surface);
}

void ShellBackend::queueTouch(TouchPhase phase, const engine::Point& design)
{
    // The same notice a real mouse or finger press gives from the event filter.
    if (phase == TouchPhase::Began)
        touchDown();
    touches.push_back(QueuedTouch{phase, design});
}

// Scripted keys skip captureWindowKey(), so `onWindowKey` does not hear them and Back and Menu are
// not tested against `capturesKeys`. They go to routeKey() at the next pollEvents().
void ShellBackend::queueKey(ScriptKey key)
{
    switch (key) {
    case ScriptKey::Back: keys.push_back(HostKey::Back); break;
    case ScriptKey::Menu: keys.push_back(HostKey::Menu); break;
    case ScriptKey::Enter:
    case ScriptKey::Space: keys.push_back(HostKey::Press); break;
    case ScriptKey::Up: keys.push_back(HostKey::Up); break;
    case ScriptKey::Down: keys.push_back(HostKey::Down); break;
    case ScriptKey::Left: keys.push_back(HostKey::Left); break;
    case ScriptKey::Right: keys.push_back(HostKey::Right); break;
    case ScriptKey::Tab: keys.push_back(HostKey::Next); break;
    case ScriptKey::Help: keys.push_back(HostKey::Help); break;
    }
}

// True means the host takes the key, and the filter then drops the SDL event. Back with nothing
// capturing returns false, so it travels on through SDL's queue; `onWindowKey` has heard it all
// the same.
bool ShellBackend::captureWindowKey(HostKey key)
{
    if (onWindowKey)
        onWindowKey(key);
    // The Android keys go to the game itself unless the host shows something that takes them.
    if ((key == HostKey::Back || key == HostKey::Menu) && !(capturesKeys && capturesKeys()))
        return false;
    capturedKeys.push_back(key);
    return true;
}

void ShellBackend::routeKey(HostKey key, engine::Director& director)
{
    // A router, when set, receives every key. Without one, Back and Menu go to the keypad
    // dispatcher and the other keys have no effect.
    if (keyRouter) {
        keyRouter(key);
        return;
    }
    if (key == HostKey::Back)
        director.getKeypadDispatcher()->dispatchBack();
    else if (key == HostKey::Menu)
        director.getKeypadDispatcher()->dispatchMenu();
}

bool ShellBackend::pollEvents(engine::Director& director)
{
    std::deque<QueuedTouch> frameTouches;
    // Swapped out before dispatching, so a handler that queues another touch adds to the next poll
    // and does not disturb this loop. The key queues below are emptied in the same way.
    frameTouches.swap(touches);
    engine::TouchDispatcher& dispatcher = *director.getTouchDispatcher();
    for (const QueuedTouch& touch : frameTouches) {
        switch (touch.phase) {
        case TouchPhase::Began: dispatcher.touchBegan(kScriptTouchId, touch.design); break;
        case TouchPhase::Moved: dispatcher.touchMoved(kScriptTouchId, touch.design); break;
        case TouchPhase::Ended: dispatcher.touchEnded(kScriptTouchId, touch.design); break;
        }
    }
    std::deque<HostKey> frameKeys;
    frameKeys.swap(keys);
    for (const HostKey key : frameKeys)
        routeKey(key, director);

    // Polling pumps SDL's events, which runs the filter and fills `capturedKeys`. Routing those
    // keys afterwards lets them act in the same frame, outside SDL's event handling.
    const bool keepRunning = backend->pollEvents(director);
    if (controllerChange && gamePads) {
        // Cleared before the refresh, so a change reported during it is kept for the next poll.
        controllerChange = false;
        gamePads->refresh();
    }

    std::vector<HostKey> windowKeys;
    windowKeys.swap(capturedKeys);
    for (const HostKey key : windowKeys)
        routeKey(key, director);

    return keepRunning;
}

} // namespace shell
