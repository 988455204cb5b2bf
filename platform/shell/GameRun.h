#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/result/MySaveFault.h"
#include "platform/shell/script/CommandLine.h"
#include "platform/shell/HostSide.h"
#include "platform/shell/StandInHost.h"
#include "platform/shell/script/ScriptRunner.h"

class GameApplication;

namespace autoplay {
class Autoplayer;
}

namespace engine {
class Backend;
class SdlBackend;
}

namespace shell {

class ShellBackend;
class StandInHost;
struct FrameFit;
class GameWatcher;
class HostOverlay;
class KeyboardPlay;
class TraceWriter;

// One run of the game, the same in every host program (the desktop's quibo, the page): sets up the
// directories, the video, the stand-in host, the trace and the script or the autoplay player,
// launches GameApplication and runs frames until the window is closed, the player leaves through the exit question, the script quits or runs out of things to
// wait for, the autoplay has played its attempts, or --frames is reached. Answers the exit status.
class GameRun : public ScriptContext {
public:
    enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = shell::kExitUsage, kExitWaitTimedOut = 3 };

    // `side`: what the host program offers of its system (it outlives the run); none: nothing.
    explicit GameRun(RunOptions options, HostSide* side = nullptr);
    ~GameRun() override;
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The whole run: begin(), frames while step() answers true, then finish().
    int run();

    // The same run a frame at a time, for a host whose loop is not its own (a browser's animation
    // frames). begin() answers kExitOk when the game is running; step() runs one frame and answers
    // false once the run is over; finish() ends it and answers the exit status.
    int begin();
    bool step();
    int finish();

    // The surface the frame is shown in has a new size in pixels (a page's viewport changed: the
    // phone turned): the window takes it, and the frame is drawn into it at its pixels, scaled to fit
    // with bars, as in a desktop window the player resizes. Sizes below one pixel are ignored.
    void resizeSurface(int width, int height);

    // Tells the player on screen, in their language, that their results could not be saved and why
    // (a notice that stays until touched); the game goes on. The run calls it for the saves it makes
    // itself; a host whose storage lies behind the game's files (a browser's, which copies them to
    // its own store later) calls it when that copy fails. MySaveFault::none is ignored.
    void tellSaveFailed(MySaveFault fault);

    // --- ScriptContext ---
    void touch(TouchPhase phase, float x, float y) override;
    void key(ScriptKey key) override;
    int settledSceneIndex() const override;
    int stageMode() const override;
    bool saveScreenshot(const std::string& file) override;

private:
    int prepareScript();
    bool start();
    void useDirectoriesAndLanguage() const;
    std::unique_ptr<engine::Backend> openVideo(const FrameFit& fit) const;
    void installPlayer();
    void installBackend(std::unique_ptr<engine::Backend> video, const FrameFit& fit);
    void startHost();
    void launchGame();
    void startAutoplay(std::uint32_t seed);
    void reportAutoplay();
    void stop();
    void toggleFullScreen();
    void placeWindow();
    void rememberWindow() const;
    engine::SdlBackend* sdlBackend() const;
    void startRequestedRoom();
    void tellWhatWasNotSaved();
    void traceShownNotice();
    void traceWindow();
    bool headless() const { return options.video != RunOptions::Video::Window; }

    RunOptions options;
    HostSide& side;
    std::string scriptName;
    std::optional<ScriptRunner> script;
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<HostOverlay> overlay;
    std::unique_ptr<StandInHost> host;
    std::unique_ptr<GameWatcher> watcher;
    std::unique_ptr<GameApplication> application;
    std::unique_ptr<autoplay::Autoplayer> autoplayer;
    std::unique_ptr<KeyboardPlay> keyboard;
    std::size_t attemptsReported = 0;
    ShellBackend* backend = nullptr;           // owned by the director
    bool started = false;
    bool roomPending = false;
    bool startsFullScreen = false;
    int status = kExitOk;
    bool lastFrame = false;
    unsigned long exitAnsweredIn = 0;
    std::string shownNotice;   // the notice's text on screen after the last frame
    std::string tracedWindow;  // the window as the trace last told it
};

} // namespace shell
