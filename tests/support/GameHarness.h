#pragma once

// Boots the real game (GameApplication, its scene table and every scene) on the null backend and plays
// the host around it. For in-process tests of whole journeys through the game, and for any suite that
// needs the game running without a display (desktop, bridge, soak).
//
//   testsupport::GameHarness game;                 // options: frame size, language, host flags
//   game.launch();                                 // the logo runs, as on a device
//   ASSERT_TRUE(game.waitForScene(0));             // logo, white fade, the title settled
//   game.tap(titleStartButton);                    // design points, through the real touch path
//   game.host().count("onRequestEvent");           // everything the game asked of the host
//
// Frames: every wait counts frames of the director's fixed step (1/60 s by default), never the wall
// clock. Input helpers take design points and go through the backend's input queue as frame pixels,
// so the real path (pixel conversion, touch dispatcher, key dispatcher) is used; each one runs the
// frame in which the input takes effect.
//
// The host: the harness registers its HarnessHost as all three request listeners of AConnector. It
// records every request with its arguments and answers the ones that expect an answer as the test
// decides. Answers go back the way a real host's do: AConnector::responseEvent / responseDialogEvent /
// exitProcessed, which deliver them on the game thread at the start of the next frame.
//
// One harness at a time per process: the game's singletons (director, scene manager, settings, result
// store, stored settings, connector listeners, device language) are put back to a fresh start when the
// harness launches and again when it goes away.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Geometry.h"
#include "engine/app/Application.h"
#include "support/HarnessHost.h"
#include "support/TempDir.h"

namespace engine {
class Director;
class Node;
class RecordingAudioEngine;
class Scene;
class TransitionFade;
} // namespace engine

class AScene;
class GameApplication;

namespace testsupport {

// What the device and the host hand the game before it launches.
struct GameHarnessOptions {
    engine::Size frameSize{720, 960};                       // the drawing surface, in pixels
    engine::LanguageType language = engine::LanguageType::English;
    bool enableGameCenter = true;                           // the host allows leaderboard posts
    float adBannerHeightPixels = 0;                         // not set when 0 or below
    float statusBarHeightPixels = 0;
    float gameScreenAspectRate = 0;                         // not set when 0 or below (0.5625 stays)
    std::string writableDir;                                // empty: a fresh temporary directory
};

class GameHarness {
public:
    static constexpr float kStep = 1.0f / 60;

    explicit GameHarness(const GameHarnessOptions& options = GameHarnessOptions());
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the game from nothing: engine on the null backend, host settings, GameApplication and its
    // launch sequence (the logo runs). Launching again starts over on the same writable directory.
    void launch();
    // The process ends and starts again: everything in memory goes, the writable directory (stored
    // settings, result store) stays, the test's host policies and records stay.
    void restart();
    // Everything in memory goes (called by the destructor).
    void shutDown();

    const GameHarnessOptions& options() const { return opts; }
    HarnessHost& host() { return harnessHost; }
    engine::Director* director() const;
    engine::NullBackend* backend() const { return nullBackend; }
    engine::RecordingAudioEngine& audio() const;
    const std::string& writablePath() const { return dataPath; }
    GameApplication* application() const { return app.get(); }

    // --- frames ---
    void step(int frames = 1);
    void stepSeconds(float seconds);   // whole frames until at least `seconds` have passed
    // Frames until `done` holds (checked before each frame); false after `maxFrames` frames.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600);
    unsigned long frame() const;

    // --- input (design points; each runs the frame the input takes effect in) ---
    void touchDown(const engine::Point& point, int id = 0);
    void touchMove(const engine::Point& point, int id = 0);
    void touchUp(const engine::Point& point, int id = 0);
    void tap(const engine::Point& point, int id = 0);   // down in one frame, up in the next
    // The centre of a node (a button) in design points, from its place in the scene.
    static engine::Point centerOf(const engine::Node* node);
    void tap(const engine::Node* node) { tap(centerOf(node)); }
    void pressBack();
    void pressMenu();
    // Queues a touch without running a frame (several inputs in one frame).
    void queueTouch(engine::NullBackend::InputKind kind, const engine::Point& point, int id = 0);

    // --- scenes ---
    // The scene manager's current index (-1 the logo).
    int currentIndex() const;
    // The scene the player sees or is about to see: the director's running scene, or the incoming
    // scene of a running transition.
    AScene* currentScene() const;
    template <class T>
    T* sceneAs() const
    {
        return dynamic_cast<T*>(currentScene());
    }
    // The running fade, null when none runs.
    engine::TransitionFade* transition() const;
    // Scene `index` is current and shown, past its first frame, with no change under way.
    bool isSceneSettled(int index) const;
    // Frames until scene `index` is current, no transition runs and the scene has run a frame.
    bool waitForScene(int index, int maxFrames = 600);
    // From launch: through the logo to the title, settled.
    bool launchToTitle(int maxFrames = 600);

private:
    void boot();
    void applyHostSettings() const;

    GameHarnessOptions opts;
    std::unique_ptr<TempDir> ownDir;
    std::string dataPath;
    HarnessHost harnessHost;
    std::unique_ptr<GameApplication> app;
    engine::NullBackend* nullBackend = nullptr;
    bool running = false;
};

} // namespace testsupport
