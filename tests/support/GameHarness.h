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
#include "framework/host/IConnectorAdEventListener.h"
#include "framework/host/IConnectorCustomEventListener.h"
#include "framework/host/IConnectorMessageEventListener.h"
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

// One request the game made of the host.
struct HostRequest {
    // The listener operation: "showAdTop", "onPostTweet", "openUrl", "sendGAEvent", "onPostScore",
    // "onShowLeaderboard", "onOpenGooglePlay", "onRequestEvent", "onShowAlertDialog", "onRequestExit",
    // "onGC", "onInitializedOnGameLayer", ...
    std::string operation;
    std::vector<int> numbers;          // the int arguments, in order
    std::vector<std::string> texts;    // the string arguments, in order; a null one is kNull
    std::vector<bool> nullTexts;       // per text: whether it was null
    float value = 0;                   // the float argument of the float score post
    unsigned long frame = 0;           // the director's frame count when the request was made

    static const char* const kNull;    // "<null>"

    // "onRequestEvent 3 0 1 4", "onPostTweet In Jail. ... <null>": operation, numbers, texts.
    std::string line() const;
    int number(std::size_t index) const { return index < numbers.size() ? numbers[index] : -9999; }
    const std::string& text(std::size_t index) const;
};

// When and how the host answers one kind of request.
struct HostAnswer {
    bool answers = false;
    int afterFrames = 1;   // the answer reaches the game at the start of the frame this many frames
                           // after the one that asked (0 or 1: the very next frame; 12: 0.2 s later)
    int result = 1;        // the event result; the dialog button (1 first, 2 second); exit: 1 done, 0 cancel

    static HostAnswer never() { return HostAnswer{}; }
    static HostAnswer after(int frames, int result = 1) { return HostAnswer{true, frames, result}; }
};

// Plays the host: records every request, answers by policy or when the test says.
//
// Default policies: event requests that wait (wait mode 0 or above) are answered with result 1 one
// frame later, as a well-behaved host does; requests with wait mode -1 are never answered (nobody
// waits for them); dialogs and the exit question stay open until the test answers them.
class HarnessHost : public IConnectorAdEventListener,
                    public IConnectorMessageEventListener,
                    public IConnectorCustomEventListener {
public:
    HarnessHost();
    ~HarnessHost() override;
    HarnessHost(const HarnessHost&) = delete;
    HarnessHost& operator=(const HarnessHost&) = delete;

    // Registers with / removes from the connector as the three request listeners.
    void attach();
    void detach();

    // --- policies ---
    void setEventAnswer(const HostAnswer& answer);                  // every event code
    void setEventAnswer(int eventCode, const HostAnswer& answer);   // one code, over the general one
    void clearEventAnswers();                                       // back to the default
    void setDialogAnswer(const HostAnswer& answer);
    void setExitAnswer(const HostAnswer& answer);

    // --- answering now (delivered at the start of the next frame) ---
    void answerEvent(const HostRequest& request, int result = 1);
    // The last event request with this code that waits; false when there is none.
    bool answerLastEvent(int eventCode, int result = 1);
    void answerDialog(const HostRequest& request, int button);
    bool answerLastDialog(int button);
    void answerExit(bool done);

    // --- what was asked ---
    const std::vector<HostRequest>& requests() const { return recorded; }
    std::vector<std::string> lines() const;
    // Requests of one operation, and those whose line starts with `prefix`.
    std::vector<HostRequest> find(const std::string& operation) const;
    std::vector<HostRequest> findLines(const std::string& prefix) const;
    std::size_t count(const std::string& operation) const { return find(operation).size(); }
    bool contains(const std::string& line) const;
    // The last request of the operation; null when there is none.
    const HostRequest* last(const std::string& operation) const;
    // Event requests (onRequestEvent) with this event code.
    std::vector<HostRequest> events(int eventCode) const;
    void clear() { recorded.clear(); }

    // Called by the harness before every frame: hands the answers that are due to the connector.
    void deliverDue(unsigned long frame);
    std::size_t pendingAnswers() const { return pending.size(); }

    // --- the listener interfaces ---
    void showAdTop() override;
    void hideAdTop() override;
    void showAdBottom() override;
    void hideAdBottom() override;
    void onPostTweet(const char* message, const char* link, const char* tag) override;
    void onPostFacebook(const char* message, const char* link, const char* tag) override;
    void onPostLine(const char* message, const char* link, const char* tag) override;
    void openUrl(const char* address) override;
    void sendGAEvent(const char* category, const char* action, const char* label, int value) override;
    void onPostScore(const char* leaderboardId, int score) override;
    void onPostScore(const char* leaderboardId, float score, int formatValue) override;
    void onShowLeaderboard(const char* leaderboardId) override;
    void onOpenGooglePlay(const char* storeItemId) override;
    void onInitializedOnGameLayer() override;
    void onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode) override;
    void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result) override;
    void onShowAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                           const char* firstButton, const char* secondButton) override;
    void responseDialog(int sceneIndex, int dialogId, int result) override;
    void onRequestExit() override;
    void onGC() override;

private:
    struct Pending {
        unsigned long dueFrame;
        std::function<void()> deliver;
    };
    HostRequest& record(const std::string& operation, std::vector<int> numbers = {},
                        std::vector<const char*> texts = {});
    void schedule(const HostAnswer& answer, std::function<void()> deliver);
    unsigned long currentFrame() const;

    std::vector<HostRequest> recorded;
    std::vector<Pending> pending;
    HostAnswer eventAnswer = HostAnswer::after(1);
    std::vector<std::pair<int, HostAnswer>> eventAnswerByCode;
    HostAnswer dialogAnswer;
    HostAnswer exitAnswer;
    bool attached = false;
};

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
