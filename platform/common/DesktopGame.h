#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/common/script/CommandLine.h"
#include "game/result/MySaveFault.h"
#include "platform/common/DesktopHost.h"
#include "platform/common/script/ScriptRunner.h"

class GameApplication;

namespace autoplay {
class Autoplayer;
}

namespace engine {
class Backend;
}

struct SDL_Window;

namespace desktop {

class BrowserLauncher;
class DesktopBackend;
class DesktopHost;
struct FrameFit;
class GameWatcher;
class HostOverlay;
class KeyboardPlay;
class TraceWriter;
class TracingAudioEngine;

// One run of the desktop game: sets up the directories, the video, the host, the trace and the
// script or the autoplay player, launches GameApplication and runs frames until the window is
// closed, the player leaves through the exit question, the script quits or runs out of things to
// wait for, the autoplay has played its attempts, or --frames is reached. Answers the exit status.
class DesktopGame : public ScriptContext {
public:
    enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = desktop::kExitUsage, kExitWaitTimedOut = 3 };

    // `pageServices`: what a page around the game offers instead of the desktop's clipboard and
    // browser (the browser host's share sheet, clipboard and new tabs).
    explicit DesktopGame(DesktopOptions options, std::optional<HostServices> pageServices = std::nullopt);
    ~DesktopGame() override;
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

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
    // itself; a host whose storage lies behind the game's files (a browser's, which writes them to
    // its own store later) calls it when that write fails. MySaveFault::none is ignored.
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
    void checkFullScreen();
    void placeWindow();
    void rememberWindow() const;
    SDL_Window* sdlWindow() const;
    void startRequestedRoom();
    void tellWhatWasNotSaved();
    void traceShownNotice();
    bool headless() const { return options.video != DesktopOptions::Video::Window; }

    DesktopOptions options;
    std::optional<HostServices> pageServices;
    std::string scriptName;
    std::optional<ScriptRunner> script;
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<HostOverlay> overlay;
    std::unique_ptr<BrowserLauncher> browser;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<GameWatcher> watcher;
    std::unique_ptr<GameApplication> application;
    std::unique_ptr<autoplay::Autoplayer> autoplayer;
    std::unique_ptr<KeyboardPlay> keyboard;
    std::size_t attemptsReported = 0;
    DesktopBackend* backend = nullptr;           // owned by the director
    TracingAudioEngine* audio = nullptr;         // owned by the engine's audio slot
    bool started = false;
    bool roomPending = false;
    bool startsFullScreen = false;
    int status = kExitOk;
    bool lastFrame = false;
    unsigned long exitAnsweredIn = 0;
    std::string shownNotice;   // the notice's text on screen after the last frame
    static constexpr unsigned long kFullScreenCheckFrames = 60;
    unsigned long fullScreenCheckFrame = 0;   // when to see whether full screen took the screen
    bool wasFullScreen = false;
    int windowedWidth = 0, windowedHeight = 0;   // the window's size before full screen
};

} // namespace desktop
