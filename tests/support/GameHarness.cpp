/*
 * Runs the game in process and drives it frame by frame for a test. boot() drops whatever ran
 * before, sets the paths, backend, host settings and listeners, and only then creates and launches
 * the application. Time passes in step(), which hands over the host answers that are due and then
 * runs one main loop; the waits, touches and key presses go through it. The scene queries read the
 * director and the scene manager afresh on each call and keep no state of their own.
 */
#include "support/GameHarness.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Node.h"
#include "framework/host/AConnector.h"
#include "framework/scene/AScene.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameShutdown.h"

namespace testsupport {

// --- GameHarness ---

GameHarness::GameHarness(const GameHarnessOptions& options) : opts(options)
{
    if (opts.writableDir.empty()) {
        ownDir = std::make_unique<TempDir>();
        dataPath = ownDir->path();
    } else {
        dataPath = opts.writableDir;
        // A caller's "/tmp/run" becomes "/tmp/run/"; a path that already ends in a slash stays as
        // it is.
        if (dataPath.back() != '/')
            dataPath += '/';
    }
}

GameHarness::~GameHarness()
{
    shutDown();
    // The member's own destructor detaches again, finds the flag cleared and does nothing.
    harnessHost.detach();
}

void GameHarness::launch()
{
    boot();
}

void GameHarness::restart()
{
    boot();
}

// The singletons go back to a fresh process, and so do the settings, the language and the data folder.
void GameHarness::shutDown()
{
    // Lets boot() and the destructor call this whether or not a game is up.
    if (!running)
        return;
    running = false;
    shutDownGame([this] { app.reset(); });
    AppSetting::sharedSetting()->restoreDefaults();
    engine::Application::resetCurrentLanguage();
    engine::FileUtils::getInstance()->setWritablePath("");
    // Cleared so that audio() throws after a shutdown instead of following an old pointer.
    nullBackend = nullptr;
}

void GameHarness::boot()
{
    shutDown();
    engine::FileUtils* const files = engine::FileUtils::getInstance();
    files->setAssetRoot(QUIBO_SOURCE_ASSET_DIR);
    files->setWritablePath(dataPath);

    nullBackend = engine::NullBackend::install(opts.frameSize);
    director()->setFixedStep(true);

    ASceneManager::sharedManager()->reset();
    applyHostSettings();
    engine::Application::setCurrentLanguage(opts.language);
    harnessHost.attach();

    // Set before the application exists, so that if its launch throws, the next shutDown() still
    // cleans up.
    running = true;
    app = std::make_unique<GameApplication>();
    app->applicationDidFinishLaunching();
}

// What the host's setters store before the engine starts.
void GameHarness::applyHostSettings() const
{
    AppSetting* const setting = AppSetting::sharedSetting();
    // Starting from the defaults means an option left at 0 keeps the default, not the value of an
    // earlier game.
    setting->restoreDefaults();
    setting->setEnableGameCenter(opts.enableGameCenter);
    if (opts.adBannerHeightPixels > 0)
        setting->setAdBannerHeight(opts.adBannerHeightPixels);
    if (opts.statusBarHeightPixels > 0)
        setting->setStatusBarHeight(opts.statusBarHeightPixels);
    if (opts.gameScreenAspectRate > 0)
        setting->setGameScreenAspectRate(opts.gameScreenAspectRate);
}

engine::Director* GameHarness::director() const
{
    return engine::Director::getInstance();
}

engine::RecordingAudioEngine& GameHarness::audio() const
{
    engine::RecordingAudioEngine* const recorder = nullBackend ? nullBackend->audio() : nullptr;
    if (!recorder)
        throw std::logic_error("the game is not running on the null backend's recording player");
    return *recorder;
}

void GameHarness::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Answers go in ahead of the loop, so the frame about to run is the first that can react
        // to them.
        harnessHost.deliverDue(frame());
        director()->mainLoop();
    }
}

void GameHarness::stepSeconds(float seconds)
{
    const double interval = director()->getAnimationInterval();
    // The small allowance absorbs rounding. At an interval of 1/60, 0.1f gives about 6.00000009,
    // which would round up to 7 frames; less 1e-4 it gives 6.
    const int frames = static_cast<int>(std::ceil(seconds / interval - 1e-4));
    step(frames > 0 ? frames : 0);
}

bool GameHarness::stepUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        step();
    }
    // Checked once more, so a condition met by the very last frame counts. With maxFrames 0 this
    // is the only check.
    return done();
}

unsigned long GameHarness::frame() const
{
    return director()->getTotalFrames();
}

void GameHarness::queueTouch(engine::NullBackend::InputKind kind, const engine::Point& point, int id)
{
    // Needs a launched game, as nullBackend is null before boot().
    nullBackend->queueInput(kind, id, director()->convertDesignToFramePixel(point));
}

void GameHarness::touchDown(const engine::Point& point, int id)
{
    queueTouch(engine::NullBackend::InputKind::Began, point, id);
    step();
}

void GameHarness::touchMove(const engine::Point& point, int id)
{
    queueTouch(engine::NullBackend::InputKind::Moved, point, id);
    step();
}

void GameHarness::touchUp(const engine::Point& point, int id)
{
    queueTouch(engine::NullBackend::InputKind::Ended, point, id);
    step();
}

void GameHarness::tap(const engine::Point& point, int id)
{
    touchDown(point, id);
    touchUp(point, id);
}

engine::Point GameHarness::centerOf(const engine::Node* node)
{
    if (!node)
        throw std::invalid_argument("centerOf: no node");
    const engine::Size size = node->getContentSize();
    // The point is local to the node: one of 100 × 40 gives (50, 20), which is then converted
    // through its place in the scene.
    return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}

void GameHarness::pressBack()
{
    nullBackend->queueInput(engine::NullBackend::InputKind::Back);
    step();
}

void GameHarness::pressMenu()
{
    nullBackend->queueInput(engine::NullBackend::InputKind::Menu);
    step();
}

int GameHarness::currentIndex() const
{
    return ASceneManager::sharedManager()->getCurrentIndex();
}

namespace {

constexpr int kModeBeforeFirstFrame = -2;   // a scene's mode until its first update

engine::Scene* throughTransition(engine::Scene* scene)
{
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene))
        return fade->getInScene();
    return scene;
}

} // namespace

AScene* GameHarness::currentScene() const
{
    const engine::Director* const d = director();
    // A queued scene wins over the running one, so a change is visible here before the director
    // has made it.
    engine::Scene* const scene = d->getNextScene() ? d->getNextScene() : d->getRunningScene();
    return dynamic_cast<AScene*>(throughTransition(scene));
}

engine::TransitionFade* GameHarness::transition() const
{
    const engine::Director* const d = director();
    // A fade that is queued but has not started counts as a transition too.
    if (auto* next = dynamic_cast<engine::TransitionFade*>(d->getNextScene()))
        return next;
    return dynamic_cast<engine::TransitionFade*>(d->getRunningScene());
}

bool GameHarness::isSceneSettled(int index) const
{
    // currentScene() looks through a fade and ahead to a queued scene, so it alone does not prove
    // that the scene is on show. The comparison with the running scene does, and the mode check
    // adds that it has had its first update.
    const AScene* const scene = currentScene();
    return currentIndex() == index && !transition() && !director()->getNextScene() && scene &&
           scene == director()->getRunningScene() && scene->getCurrentMode() != kModeBeforeFirstFrame;
}

bool GameHarness::waitForScene(int index, int maxFrames)
{
    return stepUntil([&] { return isSceneSettled(index); }, maxFrames);
}

bool GameHarness::launchToTitle(int maxFrames)
{
    launch();
    return waitForScene(0, maxFrames);
}

} // namespace testsupport
