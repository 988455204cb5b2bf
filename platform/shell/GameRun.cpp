#include "platform/shell/GameRun.h"

#include <SDL.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/backend/null/NullBackend.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlNativeWindowSize.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/app/Application.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LockedFileUpdate.h"
#include "engine/app/UserDefault.h"
#include "engine/resources/NativeFiles.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameShutdown.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "platform/shell/AssetDirectory.h"
#include "platform/shell/ShellBackend.h"
#include "platform/shell/StandInHost.h"
#include "platform/shell/FrameFit.h"
#include "platform/shell/trace/GameWatcher.h"
#include "platform/shell/HostOverlay.h"
#include "platform/shell/Leaderboard.h"
#include "platform/shell/keyboard/KeyboardPlay.h"
#include "engine/audio/SilentAudioEngine.h"
#include "platform/shell/trace/TraceWriter.h"
#include "platform/shell/trace/TracingAudioEngine.h"
#include "platform/shell/autoplay/Autoplayer.h"
#include "platform/shell/GameView.h"
#include "platform/shell/autoplay/MemoryUse.h"

namespace shell {

namespace {

constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// Ctrl-C or a kill ends a run without a window cleanly (a window gets SDL's quit event instead).
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

const char* describe(const ScriptCommand& command)
{
    return command.kind == ScriptCommand::Kind::WaitForScene ? "wait-for scene" : "wait-for mode";
}

// The side of a host program that offers nothing of its own.
HostSide& noHostSide()
{
    static HostSide none;
    return none;
}

} // namespace

GameRun::GameRun(RunOptions options_, HostSide* side_)
    : options(std::move(options_)), side(side_ ? *side_ : noHostSide())
{
}

GameRun::~GameRun()
{
    stop();
}

int GameRun::prepareScript()
{
    if (options.script.empty())
        return kExitOk;
    std::error_code ignored;
    if (std::filesystem::is_directory(engine::native::pathOf(options.script), ignored)) {
        engine::log("the script %s is a directory", options.script.c_str());
        return kExitUsage;
    }
    // A named pipe is read as it comes (--script <(...)), so the file is not required to be regular.
    std::ifstream file(engine::native::pathOf(options.script), std::ios::binary);
    if (!file) {
        engine::log("cannot read the script %s", options.script.c_str());
        return kExitUsage;
    }
    std::string text;
    char buffer[65536];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxScriptBytes) {
            engine::log("the script %s is larger than %zu bytes", options.script.c_str(),
                         kMaxScriptBytes);
            return kExitUsage;
        }
    }
    if (file.bad()) {
        engine::log("cannot read the script %s", options.script.c_str());
        return kExitUsage;
    }
    ScriptParseResult parsed = parseScript(text);
    if (!parsed.ok()) {
        engine::log("%s:%d: %s", options.script.c_str(), parsed.errorLine, parsed.error.c_str());
        return kExitUsage;
    }
    // An empty script is a run that only starts the game (and saves a screenshot, when asked).
    if (parsed.commands.empty())
        engine::log("the script %s has no commands: the game only starts",
                     options.script.c_str());
    script.emplace(std::move(parsed.commands));
    return kExitOk;
}

void GameRun::useDirectoriesAndLanguage() const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(findAssetDirectory(currentAssetSearch()));
    // Fixed once, as an absolute path: every later read and write of stored data goes to the same
    // directory, whatever the working directory becomes.
    files->setWritablePath(options.dataDir.empty() ? files->getWritablePath() : options.dataDir);
    files->ensureWritablePath();
    // A game killed while it rewrote a file leaves its temporary file behind.
    for (const char* name : {Leaderboard::kFileName, engine::UserDefault::kFileName})
        engine::removeStaleTemporaries(files->getWritablePath() + name);
    if (options.language)
        engine::Application::setCurrentLanguage(*options.language == RunOptions::Language::Japanese
                                                    ? engine::LanguageType::Japanese
                                                    : engine::LanguageType::English);
}

std::unique_ptr<engine::Backend> GameRun::openVideo(const FrameFit& fit) const
{
    const engine::Size frame(static_cast<float>(fit.frameWidth), static_cast<float>(fit.frameHeight));
    if (options.video == RunOptions::Video::None)
        return std::make_unique<engine::NullBackend>(frame);

    engine::SdlBackend::Options sdl;
    sdl.video = options.video == RunOptions::Video::Window ? engine::SdlBackend::Video::Window
                                                               : engine::SdlBackend::Video::Offscreen;
    sdl.frameSize = frame;
    // The window takes the whole size asked for; SDL scales the frame into it, with bars where they differ.
    sdl.windowSize = engine::Size(static_cast<float>(fit.surfaceWidth), static_cast<float>(fit.surfaceHeight));
    sdl.iconFile = side.windowIcon();
    sdl.audio = false;   // the player is installed by installPlayer, behind the trace
    std::unique_ptr<engine::SdlBackend> video = engine::SdlBackend::create(sdl);
    if (!video)
        return nullptr;
    if (SDL_RenderGetWindow(video->sdlRenderer())) {
        side.windowOpened(*video);
        if (startsFullScreen)
            side.toggleFullScreen(*video);
    }
    return video;
}

// Runs without a window stay silent; every play is reported to the trace first.
void GameRun::installPlayer()
{
    std::unique_ptr<engine::AudioEngine> player;
    if (options.video == RunOptions::Video::Window) {
        side.beforeSound();
        player = engine::SdlAudioEngine::create();
    } else {
        player = std::make_unique<engine::SilentAudioEngine>();
    }
    TraceWriter* const tracing = trace.get();
    auto traced = std::make_unique<TracingAudioEngine>(
        std::move(player), [tracing](TracingAudioEngine::Kind kind, const std::string& file) {
            tracing->sound(kind == TracingAudioEngine::Kind::Music ? "music" : "effect", file);
        });
    engine::AudioEngine::setInstance(std::move(traced));
}

void GameRun::installBackend(std::unique_ptr<engine::Backend> video, const FrameFit& fit)
{
    auto wrapper = std::make_unique<ShellBackend>(std::move(video), options.video == RunOptions::Video::Window);
    backend = wrapper.get();
    backend->setSurface(fit);
    keyboard = std::make_unique<KeyboardPlay>(*overlay, *backend, [this]() { toggleFullScreen(); });
    backend->setKeyRouter([this](HostKey key) { keyboard->press(key); });
    // Each key of the window is traced in the frame it reaches the game, before it acts, so that
    // whoever drives the window from outside sees where it landed.
    backend->setOnWindowKey([this](HostKey key) { trace->write(trace->event("key").add("key", hostKeyName(key))); });
    backend->setCapturesKeys([this]() { return overlay->isDialogOpen(); });
    backend->setOnTouchDown([this]() { overlay->dismissNotice(); });
    backend->setOnWindow([this](bool background) {
        const bool ja = engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese;
        overlay->showPaused(background, ja ? "一時停止中" : "Paused");
    });
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(std::move(wrapper));
    director->setFixedStep(options.fixedStep);
}

// The host as the Android host's initialisation would set it up, before the game launches.
void GameRun::startHost()
{
    HostServices services;
    if (options.video == RunOptions::Video::Window) {
        services = side.services();
        side.tellPlayerWith([this](const std::string& notice) {
            if (overlay)
                overlay->showNotice(notice);
        });
    }
    services.keepAnalytics = options.analytics;
    host = std::make_unique<StandInHost>(engine::FileUtils::getInstance()->getWritablePath(), overlay.get(),
                                         trace.get(), std::move(services));
    host->registerWithConnector();
}

void GameRun::launchGame()
{
    application = std::make_unique<GameApplication>();   // seeds the generator with the time
    std::optional<std::uint32_t> seed = options.seed;
    if (options.autoplay && !seed) {
        // Both generators from one seed that the log names, so the run can be played again.
        seed = static_cast<std::uint32_t>(std::time(nullptr));
        engine::log("autoplay with seed %u: --seed %u plays this run again", *seed, *seed);
    }
    if (seed)
        engine::init_genrand(*seed);
    if (options.autoplay)
        startAutoplay(*seed);
    started = true;
    application->applicationDidFinishLaunching();
    if (options.room) {
        // The logo hands over to the room select, which starts the room at once.
        AppSetting::sharedSetting()->setFirstSceneIndex(SCENE_INDEX_SELECT);
        roomPending = true;
    }
}

// The player's touches go the way a script's do: into the shell's backend, as the frame's input.
void GameRun::startAutoplay(std::uint32_t seed)
{
    autoplay::AutoplayOptions play;
    play.attempts = options.attempts;
    play.mistakes = options.mistakes;
    play.seed = seed;
    autoplayer = std::make_unique<autoplay::Autoplayer>(
        play, [this](autoplay::TouchPhase phase, const engine::Point& point) {
            backend->queueTouch(phase == autoplay::TouchPhase::Began ? ShellBackend::TouchPhase::Began
                                                                     : ShellBackend::TouchPhase::Ended,
                                point);
        });
}

// One trace line per attempt the player has finished: the attempt, as the player saw it end, and
// the memory the process holds at that moment (for soak runs).
void GameRun::reportAutoplay()
{
    const std::vector<autoplay::AttemptResult>& results = autoplayer->results();
    for (; attemptsReported < results.size(); ++attemptsReported) {
        const autoplay::AttemptResult& result = results[attemptsReported];
        JsonObject line = trace->event("autoplay");
        line.add("attempt", static_cast<unsigned long>(attemptsReported + 1))
            .add("room", result.room)
            .add("state", result.clearState)
            .add("caught", result.caught)
            .add("vmRSS", autoplay::residentKilobytes())
            .add("heap", static_cast<unsigned long>(autoplay::heapBytesInUse()));
        trace->write(line);
    }
}

bool GameRun::start()
{
    useDirectoriesAndLanguage();
    trace = std::make_unique<TraceWriter>();
    if (!options.trace.empty() && !trace->open(options.trace))
        return false;

    if (options.video == RunOptions::Video::Window) {
        if (const std::string why = side.whyNoWindow(); !why.empty()) {
            engine::log("%s", why.c_str());
            return false;
        }
        placeWindow();
    }
    const FrameFit fit = fitGameFrame(options.width, options.height);
    if (fit.hasBars())
        engine::log("the game keeps a frame of %d x %d inside %d x %d, with black bars", fit.frameWidth,
                    fit.frameHeight, fit.surfaceWidth, fit.surfaceHeight);
    std::unique_ptr<engine::Backend> video = openVideo(fit);
    if (!video)
        return false;
    installPlayer();
    overlay = std::make_unique<HostOverlay>();
    watcher = std::make_unique<GameWatcher>(*trace);
    installBackend(std::move(video), fit);
    startHost();
    watcher->attach();
    launchGame();
    traceWindow();

    if (headless()) {
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        if (!script && options.frames == 0 && !(autoplayer && options.attempts > 0))
            engine::log("running without a window, a script or --frames: stop it with Ctrl-C");
    }
    return true;
}

void GameRun::stop()
{
    if (!started && !trace)
        return;
    rememberWindow();
    side.tellPlayerWith(nullptr);   // nothing is shown once the run ends
    watcher.reset();
    keyboard.reset();
    if (overlay)
        overlay->clear();
    if (started) {
        shutDownGame([this] {
            if (host)
                host->unregister();
            application.reset();
        });
        engine::AudioEngine::setInstance(nullptr);
        SDL_Quit();   // what the backend's subsystems left behind (the D-Bus connection among them)
        backend = nullptr;
        started = false;
    }
    host.reset();
    overlay.reset();
    trace.reset();
}

// The host program says where the window opens and how large (the desktop's opens as it was left).
void GameRun::placeWindow()
{
    startsFullScreen = side.placeWindow(options.width, options.height, options.sizeGiven);
}

// The host program keeps what it wants of the window for the next run.
void GameRun::rememberWindow() const
{
    if (engine::SdlBackend* const window = sdlBackend(); window && SDL_RenderGetWindow(window->sdlRenderer()))
        side.windowClosing(*window);
}

engine::SdlBackend* GameRun::sdlBackend() const
{
    return backend ? dynamic_cast<engine::SdlBackend*>(&backend->inner()) : nullptr;
}

// SDL keeps the frame's logical size and fits it into the window's new pixels, touches included.
void GameRun::resizeSurface(int width, int height)
{
    engine::SdlBackend* const window = sdlBackend();
    SDL_Window* const shown = window ? SDL_RenderGetWindow(window->sdlRenderer()) : nullptr;
    if (!shown || width < 1 || height < 1)
        return;
    SDL_SetWindowSize(shown, width, height);
}

void GameRun::toggleFullScreen()
{
    if (engine::SdlBackend* const window = sdlBackend())
        side.toggleFullScreen(*window);
}

void GameRun::startRequestedRoom()
{
    if (GameView::settledSceneIndex() != SCENE_INDEX_SELECT)
        return;
    roomPending = false;
    // The title loads the result store; starting in a room passes by it.
    MyResultManager* results = MyResultManager::sharedManager();
    if (results && !results->isLoaded())
        results->load();
    ASceneManager* manager = ASceneManager::sharedManager();
    manager->editSceneParameter(
        [&](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, *options.room); });
    manager->changeScene(SCENE_INDEX_MAIN);
}

void GameRun::tellSaveFailed(MySaveFault fault)
{
    if (host && fault != MySaveFault::none)
        host->noticeSaveFailed(fault);
}

void GameRun::tellWhatWasNotSaved()
{
    MyResultManager* const results = MyResultManager::sharedManagerIfAny();
    if (!results)
        return;
    if (!results->keepsResults())
        host->noticeResultsNotKept();
    tellSaveFailed(results->takeSaveFault());
}

// The trace says what the player can read: the notice as it is drawn over the game, once as it
// appears.
void GameRun::traceShownNotice()
{
    std::string text = overlay->shownNoticeText();
    if (text == shownNotice)
        return;
    shownNotice = std::move(text);
    if (!shownNotice.empty())
        trace->write(trace->event("notice").add("text", shownNotice));
}

// The trace tells the window as it is after each frame, once whenever that changes: its id on the
// display server (for tools that send it input), the size SDL gives it, the size the server has it
// at, and whether it is full screen. Only where the server can be asked (X11).
void GameRun::traceWindow()
{
    engine::SdlBackend* const window = trace->isOpen() ? sdlBackend() : nullptr;
    SDL_Window* const shown = window ? SDL_RenderGetWindow(window->sdlRenderer()) : nullptr;
    const std::optional<unsigned long> id = engine::nativeWindowId(shown);
    const std::optional<std::pair<int, int>> real = engine::nativeWindowSize(shown);
    if (!id || !real)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    JsonObject line = trace->event("window");
    line.add("id", *id)
        .add("width", width)
        .add("height", height)
        .add("shownWidth", real->first)
        .add("shownHeight", real->second)
        .add("fullScreen", (SDL_GetWindowFlags(shown) & SDL_WINDOW_FULLSCREEN) != 0);
    // The same window in the same state is not told again (the frame number aside).
    const std::string text = line.str();
    const std::string state = text.substr(text.find("\"event\""));
    if (state == tracedWindow)
        return;
    tracedWindow = state;
    trace->write(line);
}

int GameRun::run()
{
    if (begin() != kExitOk)
        return finish();
    while (step()) {
    }
    return finish();
}

int GameRun::begin()
{
    status = prepareScript();
    if (status != kExitOk)
        return status;
    if (!start()) {
        stop();
        status = kExitFailure;
    }
    return status;
}

bool GameRun::step()
{
    if (stopRequested || !started)
        return false;
    engine::Director* director = engine::Director::getInstance();
    const unsigned long frame = director->getTotalFrames() + 1;
    trace->setFrame(frame);
    host->beginFrame(frame);
    if (script) {
        const ScriptRunner::Status next = script->beginFrame(*this);
        if (next == ScriptRunner::Status::Quit)
            return false;
        if (next == ScriptRunner::Status::TimedOut) {
            const ScriptCommand* failed = script->failedCommand();
            engine::log("%s:%d: %s %d did not happen within %ld frames",
                         options.script.c_str(), failed->line, describe(*failed), failed->value,
                         ScriptRunner::kWaitForLimit);
            status = kExitWaitTimedOut;
            return false;
        }
        // Without a window nothing more can happen once the script is done.
        if (next == ScriptRunner::Status::Finished && headless())
            lastFrame = true;
    }

    if (autoplayer)
        autoplayer->beforeFrame();

    director->mainLoop();
    watcher->afterFrame();
    tellWhatWasNotSaved();
    overlay->follow();
    traceShownNotice();
    keyboard->afterFrame();
    if (roomPending)
        startRequestedRoom();
    side.afterFrame();
    traceWindow();

    if (director->isQuitRequested() || lastFrame)
        return false;
    if (autoplayer) {
        reportAutoplay();
        if (autoplayer->done())
            return false;
        if (autoplayer->isStalled()) {
            engine::log("autoplay: %s", autoplayer->problem().c_str());
            status = kExitWaitTimedOut;
            return false;
        }
    }
    if (options.frames && director->getTotalFrames() >= options.frames)
        return false;
    // The player said Quit: the frame after the answer delivers it to the scene, then the run ends.
    if (host->isExitConfirmed()) {
        if (exitAnsweredIn != 0)
            return false;
        exitAnsweredIn = frame;
    }
    return true;
}

int GameRun::finish()
{
    if (trace && trace->failed() && status == kExitOk)
        status = kExitFailure;
    if (started) {
        if (!options.screenshot.empty() && !saveScreenshot(options.screenshot) && status == kExitOk)
            status = kExitFailure;
        if (script && script->screenshotFailed() && status == kExitOk)
            status = kExitFailure;
    }
    stop();
    return status;
}

// --- ScriptContext ---

void GameRun::touch(TouchPhase phase, float x, float y)
{
    const ShellBackend::TouchPhase kind = phase == TouchPhase::Began   ? ShellBackend::TouchPhase::Began
                                            : phase == TouchPhase::Moved ? ShellBackend::TouchPhase::Moved
                                                                         : ShellBackend::TouchPhase::Ended;
    backend->queueTouch(kind, engine::Point(x, y));
}

void GameRun::key(ScriptKey key)
{
    backend->queueKey(key);
}

int GameRun::settledSceneIndex() const
{
    return GameView::settledSceneIndex();
}

int GameRun::stageMode() const
{
    return GameView::stageMode();
}

bool GameRun::saveScreenshot(const std::string& file)
{
    if (options.video == RunOptions::Video::None) {
        engine::log("no frame to save as %s: nothing is drawn with --video none", file.c_str());
        return false;
    }
    if (engine::Director::getInstance()->getTotalFrames() == 0) {
        engine::log("no frame to save as %s: none has been drawn yet", file.c_str());
        return false;
    }
    const bool saved = backend->saveScreenshot(file);
    trace->write(trace->event("screenshot").add("file", file).add("saved", saved));
    return saved;
}

} // namespace shell
