#include "platform/common/DesktopGame.h"

#include <SDL.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/backend/null/NullBackend.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/app/Application.h"
#include "engine/app/UserDefault.h"
#include "engine/resources/FileUtils.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameShutdown.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "platform/common/AssetDirectory.h"
#include "platform/common/BrowserLauncher.h"
#include "platform/common/DesktopBackend.h"
#include "platform/common/DesktopHost.h"
#include "platform/common/FrameFit.h"
#include "platform/common/trace/GameWatcher.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/keyboard/KeyboardPlay.h"
#include "platform/common/QuietLibraries.h"
#include "engine/audio/SilentAudioEngine.h"
#include "platform/common/trace/TraceWriter.h"
#include "platform/common/WindowPlacement.h"
#include "platform/common/trace/TracingAudioEngine.h"
#include "platform/common/autoplay/Autoplayer.h"
#include "platform/common/autoplay/GameView.h"
#include "platform/common/autoplay/MemoryUse.h"

namespace desktop {

namespace {

#ifndef __EMSCRIPTEN__
// A page has no window icon (SDL ignores one there): its icon is a file served beside it.
constexpr const char* kWindowIcon = "desktop/quibo.png";
#endif
constexpr const char* kAboutPage = "desktop/about.html";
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

bool copyToClipboard(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log("cannot copy to the clipboard: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

DesktopGame::DesktopGame(DesktopOptions options_, std::optional<HostServices> pageServices_)
    : options(std::move(options_)), pageServices(std::move(pageServices_))
{
}

DesktopGame::~DesktopGame()
{
    stop();
}

int DesktopGame::prepareScript()
{
    if (options.script.empty())
        return kExitOk;
    std::error_code ignored;
    if (std::filesystem::is_directory(options.script, ignored)) {
        engine::log("the script %s is a directory", options.script.c_str());
        return kExitUsage;
    }
    // A named pipe is read as it comes (--script <(...)), so the file is not required to be regular.
    std::ifstream file(options.script, std::ios::binary);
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

void DesktopGame::useDirectoriesAndLanguage() const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(findAssetDirectory(currentAssetSearch()));
    // Fixed once, as an absolute path: every later read and write of stored data goes to the same
    // directory, whatever the working directory becomes.
    files->setWritablePath(options.dataDir.empty() ? files->getWritablePath() : options.dataDir);
    files->ensureWritablePath();
    if (options.language)
        engine::Application::setCurrentLanguage(*options.language == DesktopOptions::Language::Japanese
                                                    ? engine::LanguageType::Japanese
                                                    : engine::LanguageType::English);
}

std::unique_ptr<engine::Backend> DesktopGame::openVideo(const FrameFit& fit) const
{
    const engine::Size frame(static_cast<float>(fit.frameWidth), static_cast<float>(fit.frameHeight));
    if (options.video == DesktopOptions::Video::None)
        return std::make_unique<engine::NullBackend>(frame);

    engine::SdlBackend::Options sdl;
    sdl.video = options.video == DesktopOptions::Video::Window ? engine::SdlBackend::Video::Window
                                                               : engine::SdlBackend::Video::Offscreen;
    sdl.frameSize = frame;
    // The window takes the whole size asked for; SDL scales the frame into it, with bars where they differ.
    sdl.windowSize = engine::Size(static_cast<float>(fit.surfaceWidth), static_cast<float>(fit.surfaceHeight));
#ifndef __EMSCRIPTEN__
    sdl.iconFile = kWindowIcon;
#endif
    sdl.audio = false;   // the player is installed by installPlayer, behind the trace
    std::unique_ptr<engine::SdlBackend> video = engine::SdlBackend::create(sdl);
    if (!video)
        return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(video->sdlRenderer());
#ifndef __EMSCRIPTEN__
    // Below half the design size the texts cannot be read. A page's canvas has its viewport's size,
    // whatever that is: a minimum there would leave the drawing buffer and the box on the page apart.
    if (window)
        SDL_SetWindowMinimumSize(window, WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight);
#endif
    if (window && startsFullScreen)
        video->toggleFullscreen();
    return video;
}

// Runs without a window stay silent; every play is reported to the trace first.
void DesktopGame::installPlayer()
{
    std::unique_ptr<engine::AudioEngine> player;
    if (options.video == DesktopOptions::Video::Window) {
        quietAudioLibrary();
        player = engine::SdlAudioEngine::create();
    } else {
        player = std::make_unique<engine::SilentAudioEngine>();
    }
    TraceWriter* const tracing = trace.get();
    auto traced = std::make_unique<TracingAudioEngine>(
        std::move(player), [tracing](TracingAudioEngine::Kind kind, const std::string& file) {
            tracing->sound(kind == TracingAudioEngine::Kind::Music ? "music" : "effect", file);
        });
    audio = traced.get();
    engine::AudioEngine::setInstance(std::move(traced));
}

void DesktopGame::installBackend(std::unique_ptr<engine::Backend> video, const FrameFit& fit)
{
    auto wrapper = std::make_unique<DesktopBackend>(std::move(video), options.video == DesktopOptions::Video::Window);
    backend = wrapper.get();
    backend->setSurface(fit);
    keyboard = std::make_unique<KeyboardPlay>(*overlay, *backend, [this]() { toggleFullScreen(); });
    backend->setKeyRouter([this](DesktopKey key) { keyboard->press(key); });
    backend->setCapturesKeys([this]() { return overlay->isDialogOpen(); });
    backend->setOnTouchDown([this]() { overlay->dismissNotice(); });
    backend->setOnWindow([this](bool background) {
        const bool ja = engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese;
        overlay->showPaused(background, ja ? "一時停止中" : "Paused");
    });
    backend->setAfterInput([this]() { watcher->afterInput(); });
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(std::move(wrapper));
    director->setFixedStep(options.fixedStep);
}

// The host as the Android host's initialisation would set it up, before the game launches.
void DesktopGame::startHost()
{
    HostServices services;
    if (options.video == DesktopOptions::Video::Window && pageServices) {
        services = *pageServices;
    } else if (options.video == DesktopOptions::Video::Window) {
        browser = std::make_unique<BrowserLauncher>();
        browser->setOnFailure([this](const std::string& what) {
            const bool ja = engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese;
            overlay->showNotice((ja ? "ブラウザーが開けませんでした。ページの場所：\n" : "No browser opened. The page is at\n") +
                                what);
        });
        services.copyToClipboard = copyToClipboard;
        services.openLink = [this](const std::string& link) { return browser->open(link); };
        services.openAboutPage = [this]() {
            return browser->openPage(engine::FileUtils::getInstance()->fullPathForFilename(kAboutPage));
        };
    }
    services.keepAnalytics = options.analytics;
    host = std::make_unique<DesktopHost>(engine::FileUtils::getInstance()->getWritablePath(), overlay.get(),
                                         trace.get(), std::move(services));
    host->registerWithConnector();
}

void DesktopGame::launchGame()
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

// The player's touches go the way a script's do: into the desktop backend, as the frame's input.
void DesktopGame::startAutoplay(std::uint32_t seed)
{
    autoplay::AutoplayOptions play;
    play.attempts = options.attempts;
    play.mistakes = options.mistakes;
    play.seed = seed;
    autoplayer = std::make_unique<autoplay::Autoplayer>(
        play, [this](autoplay::TouchPhase phase, const engine::Point& point) {
            backend->queueTouch(phase == autoplay::TouchPhase::Began ? DesktopBackend::TouchPhase::Began
                                                                     : DesktopBackend::TouchPhase::Ended,
                                point);
        });
}

// One trace line per attempt the player has finished: the attempt, as the player saw it end, and
// the memory the process holds at that moment (for soak runs).
void DesktopGame::reportAutoplay()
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

bool DesktopGame::start()
{
    useDirectoriesAndLanguage();
    trace = std::make_unique<TraceWriter>();
    if (!options.trace.empty() && !trace->open(options.trace))
        return false;

    if (options.video == DesktopOptions::Video::Window)
        placeWindow();
    const FrameFit fit = fitGameFrame(options.width, options.height);
    if (fit.hasBars())
        engine::log("the game keeps a frame of %d x %d inside %d x %d, with black bars", fit.frameWidth,
                    fit.frameHeight, fit.surfaceWidth, fit.surfaceHeight);
    std::unique_ptr<engine::Backend> video = openVideo(fit);
    if (!video)
        return false;
    installPlayer();
    overlay = std::make_unique<HostOverlay>();
    watcher = std::make_unique<GameWatcher>(*trace, audio);
    installBackend(std::move(video), fit);
    startHost();
    watcher->attach();
    launchGame();

    if (headless()) {
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        if (!script && options.frames == 0 && !(autoplayer && options.attempts > 0))
            engine::log("running without a window, a script or --frames: stop it with Ctrl-C");
    }
    return true;
}

void DesktopGame::stop()
{
    if (!started && !trace)
        return;
    rememberWindow();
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
        audio = nullptr;
        backend = nullptr;
        started = false;
    }
    host.reset();
    overlay.reset();
    browser.reset();
    trace.reset();
}

// A window opens as it was left (unless --size says otherwise), and never below half the design size.
void DesktopGame::placeWindow()
{
    if (!options.sizeGiven) {
        if (const std::optional<WindowPlacement> saved = WindowPlacement::load(*engine::UserDefault::getInstance())) {
            options.width = saved->width;
            options.height = saved->height;
            startsFullScreen = saved->fullScreen;
        }
    }
    const WindowPlacement asked{options.width, options.height, startsFullScreen};
    const WindowPlacement opened = asked.atLeastMinimum();
    if (opened.width != asked.width || opened.height != asked.height)
        engine::log("a window of %d x %d is below the smallest one, %d x %d, whose texts can be read; opening it "
                    "at %d x %d", asked.width, asked.height, WindowPlacement::kMinimumWidth,
                    WindowPlacement::kMinimumHeight, opened.width, opened.height);
    options.width = opened.width;
    options.height = opened.height;
}

// The window's size and full screen go with the settings, for the next run.
void DesktopGame::rememberWindow() const
{
    SDL_Window* const shown = sdlWindow();
    if (!shown)
        return;
    WindowPlacement placement{options.width, options.height, false};
    placement.fullScreen = (SDL_GetWindowFlags(shown) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!placement.fullScreen)   // full screen, the window's own size is the one it had before
        SDL_GetWindowSize(shown, &placement.width, &placement.height);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    placement.atLeastMinimum().store(*settings);
    settings->flush();
}

SDL_Window* DesktopGame::sdlWindow() const
{
    auto* sdl = backend ? dynamic_cast<engine::SdlBackend*>(&backend->inner()) : nullptr;
    return sdl ? SDL_RenderGetWindow(sdl->sdlRenderer()) : nullptr;
}

// SDL keeps the frame's logical size and fits it into the window's new pixels, touches included.
void DesktopGame::resizeSurface(int width, int height)
{
    SDL_Window* const shown = sdlWindow();
    if (!shown || width < 1 || height < 1)
        return;
    SDL_SetWindowSize(shown, width, height);
}

void DesktopGame::toggleFullScreen()
{
    if (auto* sdl = dynamic_cast<engine::SdlBackend*>(&backend->inner()))
        sdl->toggleFullscreen();
}

void DesktopGame::startRequestedRoom()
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

int DesktopGame::run()
{
    if (begin() != kExitOk)
        return finish();
    while (step()) {
    }
    return finish();
}

int DesktopGame::begin()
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

bool DesktopGame::step()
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
    if (const MyResultManager* results = MyResultManager::sharedManagerIfAny(); results && !results->keepsResults())
        host->noticeResultsNotKept();
    overlay->follow();
    keyboard->afterFrame();
    if (roomPending)
        startRequestedRoom();
    if (browser)
        browser->reap();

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

int DesktopGame::finish()
{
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

void DesktopGame::touch(TouchPhase phase, float x, float y)
{
    const DesktopBackend::TouchPhase kind = phase == TouchPhase::Began   ? DesktopBackend::TouchPhase::Began
                                            : phase == TouchPhase::Moved ? DesktopBackend::TouchPhase::Moved
                                                                         : DesktopBackend::TouchPhase::Ended;
    backend->queueTouch(kind, engine::Point(x, y));
}

void DesktopGame::key(ScriptKey key)
{
    backend->queueKey(key);
}

int DesktopGame::settledSceneIndex() const
{
    return GameView::settledSceneIndex();
}

int DesktopGame::stageMode() const
{
    return GameView::stageMode();
}

bool DesktopGame::saveScreenshot(const std::string& file)
{
    if (options.video == DesktopOptions::Video::None) {
        engine::log("no frame to save as %s: nothing is drawn with --video none", file.c_str());
        return false;
    }
    if (engine::Director::getInstance()->getTotalFrames() == 0) {
        engine::log("no frame to save as %s: none has been drawn yet", file.c_str());
        return false;
    }
    return backend->saveScreenshot(file);
}

} // namespace desktop
