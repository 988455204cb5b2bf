#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Geometry.h"
#include "platform/shell/HostKey.h"
#include "platform/shell/FrameFit.h"
#include "platform/shell/script/ScriptParser.h"

namespace shell {

class GameControllers;

// The backend the game runs on in every host program: the real one (an SDL window, an offscreen
// surface or the null backend) with the run's own input in front of it. Input queued by a script is
// delivered at the start of the frame's input, before the window's own events; key presses (the
// script's, and the window's) go to the key router instead of straight to the game: the back key
// while `capturesKeys` answers true (an open host dialog or the help), every key of keyboard play,
// the help and full screen always, and every button of a game controller. `onWindow` hears of the
// window going to the background (true) and back, `onTouchDown` of every touch the player starts,
// `onWindowKey` of every key the window gets (whether the router or the game takes it).
class ShellBackend : public engine::Backend {
public:
    enum class TouchPhase { Began, Moved, Ended };
    using KeyRouter = std::function<void(HostKey key)>;

    // `listensToSdl`: the inner backend is an SDL window whose key events can be captured.
    ShellBackend(std::unique_ptr<engine::Backend> inner, bool listensToSdl);
    ~ShellBackend() override;
    ShellBackend(const ShellBackend&) = delete;
    ShellBackend& operator=(const ShellBackend&) = delete;

    engine::Backend& inner() const { return *backend; }

    void queueTouch(TouchPhase phase, const engine::Point& design);
    void queueKey(ScriptKey key);
    void setKeyRouter(KeyRouter router) { keyRouter = std::move(router); }
    void setCapturesKeys(std::function<bool()> captures) { capturesKeys = std::move(captures); }
    void setOnWindow(std::function<void(bool background)> hook) { onWindow = std::move(hook); }
    void setOnTouchDown(std::function<void()> hook) { onTouchDown = std::move(hook); }
    void setOnWindowKey(std::function<void(HostKey key)> hook) { onWindowKey = std::move(hook); }
    // The surface the frame sits in; screenshots show the whole surface, bars included.
    void setSurface(const FrameFit& fit) { surface = fit; }

    const char* name() const override { return backend->name(); }
    engine::Size frameSize() const override { return backend->frameSize(); }
    double now() const override { return backend->now(); }
    bool wantsFixedStep() const override { return backend->wantsFixedStep(); }
    bool pollEvents(engine::Director& director) override;
    void render(const engine::RenderQueue& frame, const engine::Director& director) override
    {
        backend->render(frame, director);
    }
    void keepFrame(const engine::Director& director) override { backend->keepFrame(director); }
    bool saveScreenshot(const std::string& path) override;
    unsigned lastDrawCalls() const override { return backend->lastDrawCalls(); }

    // The SDL event filter's view: true (and the key taken) when a window key must go to the router.
    bool captureWindowKey(HostKey key);
    // A game controller's press: always the router's (its B is the back key of keyboard play).
    void captureControllerKey(HostKey key) { capturedKeys.push_back(key); }
    // The game controllers, with a window; null without one.
    GameControllers* controllers() const { return gamePads.get(); }
    void controllersChanged() { controllerChange = true; }
    void windowEvent(bool background) const
    {
        if (onWindow)
            onWindow(background);
    }
    void touchDown() const
    {
        if (onTouchDown)
            onTouchDown();
    }

private:
    struct QueuedTouch {
        TouchPhase phase;
        engine::Point design;
    };
    void routeKey(HostKey key, engine::Director& director);

    std::unique_ptr<engine::Backend> backend;
    bool listensToSdl;
    std::unique_ptr<GameControllers> gamePads;
    bool controllerChange = false;
    std::deque<QueuedTouch> touches;
    std::deque<HostKey> keys;            // the script's, delivered before the window's events
    std::vector<HostKey> capturedKeys;   // the window's, taken by the event filter
    KeyRouter keyRouter;
    std::function<bool()> capturesKeys;
    std::function<void(bool)> onWindow;
    std::function<void()> onTouchDown;
    std::function<void(HostKey)> onWindowKey;
    FrameFit surface;
};

} // namespace shell
