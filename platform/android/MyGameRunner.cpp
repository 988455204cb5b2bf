#include "platform/android/MyGameRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "framework/host/AConnector.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "game/scene/GameApplication.h"
#include "platform/android/HostAudioEngine.h"

namespace {

constexpr int kAndroidKeyBack = 4;
constexpr int kAndroidKeyMenu = 82;

bool isDirectory(const std::string& path)
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_directory(path, ignored);
}

// The test hosts' settings (see the header); unset on a phone.
bool fixedStepAsked()
{
    const char* fixed = std::getenv(engine::AppIdentity::current().variable("FIXED_STEP").c_str());
    return fixed && std::string(fixed) == "1";
}

void seedIfAsked()
{
    const std::string name = engine::AppIdentity::current().variable("SEED");
    const char* seed = std::getenv(name.c_str());
    if (!seed || !*seed)
        return;
    char* end = nullptr;
    const unsigned long value = std::strtoul(seed, &end, 10);
    if (*end == '\0' && value <= 0xffffffffUL)
        engine::init_genrand(static_cast<std::uint32_t>(value));
    else
        engine::log("%s=%s is not a whole number from 0 to 4294967295: ignored", name.c_str(), seed);
}

} // namespace

MyGameRunner& MyGameRunner::shared()
{
    static MyGameRunner runner;
    return runner;
}

// The framework's singletons are made first so that they outlive the game when the process ends.
MyGameRunner::MyGameRunner()
{
    GameApplication::nameTheEngine();   // before the engine writes a line or finds a folder
    AConnector::sharedConnector();
    AppSetting::sharedSetting();
    ASceneManager::sharedManager();
}

// Defined here, where GameApplication is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
MyGameRunner::~MyGameRunner() = default;

void MyGameRunner::setAssetDirectory(const std::string& directory)
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    assetDirectory = directory;
    if (started)
        engine::log("setAssetDirectory after the game started: the assets stay where they were");
}

void MyGameRunner::setDataDirectory(const std::string& directory)
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    dataDirectory = directory;
    if (started)
        engine::log("setDataDirectory after the game started: the data stay where they were");
}

bool MyGameRunner::usableSize(const char* what, int widthInPixels, int heightInPixels)
{
    if (widthInPixels > 0 && heightInPixels > 0)
        return true;
    engine::log("%s: a surface of %d x %d pixels cannot hold the game; waiting for a real one", what, widthInPixels,
                heightInPixels);
    return false;
}

// A missing directory is told once; every image is then drawn as the stand-in of a missing file and
// every sound is silent, as on the desktop, and the game goes on.
void MyGameRunner::useAssetDirectory()
{
    engine::FileUtils* const files = engine::FileUtils::getInstance();
    if (!isDirectory(assetDirectory)) {
        engine::log(assetDirectory.empty() ? "The host named no asset directory: the game is drawn without its art"
                                           : "The asset directory %s is missing: the game is drawn without its art",
                    assetDirectory.c_str());
    }
    // An empty root would read asset paths against the working directory, whatever lies there.
    files->setAssetRoot(assetDirectory.empty() ? std::string("/nonexistent-assets") : assetDirectory);
    if (!dataDirectory.empty())
        files->setWritablePath(dataDirectory);
    if (!files->ensureWritablePath())
        engine::log("The data directory %s cannot be made; results will not be kept",
                    files->getWritablePath().c_str());
}

bool MyGameRunner::start(int widthInPixels, int heightInPixels)
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (!usableSize("nativeInit", widthInPixels, heightInPixels))
        return false;
    const engine::Size frame(static_cast<float>(widthInPixels), static_cast<float>(heightInPixels));
    if (started) {
        // A surface made again comes with a new context: the old one's program and textures are gone.
        // Its size, if another, comes with nativeResize.
        backend->contextLost();
        return false;
    }
    useAssetDirectory();

    backend = engine::GlesBackend::install(frame);
    engine::AudioEngine::setInstance(std::make_unique<HostAudioEngine>());
    engine::Director* const director = engine::Director::getInstance();
    director->setFrameSize(frame);
    director->setFixedStep(fixedStepAsked());
    // GLSurfaceView swaps its buffers after every onDrawFrame, drawn or not: every frame is drawn.
    director->setDrawEveryFrame(true);

    application = std::make_unique<GameApplication>();   // seeds the generator with the time
    seedIfAsked();
    started = true;
    application->applicationDidFinishLaunching();
    return true;
}

void MyGameRunner::resize(int widthInPixels, int heightInPixels)
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (!ready("nativeResize") || !usableSize("nativeResize", widthInPixels, heightInPixels))
        return;
    backend->setSurfaceSize(engine::Size(static_cast<float>(widthInPixels), static_cast<float>(heightInPixels)));
}

bool MyGameRunner::ready(const char* what) const
{
    if (started)
        return true;
    engine::logOnce(std::string("jni-early:") + what, "%s before nativeInit: ignored", what);
    return false;
}

// GLSurfaceView swaps the buffers after every onDrawFrame, whatever was drawn: each frame is drawn
// whole, even one that shows what the last one showed (the buffer swapped in holds an older frame).
void MyGameRunner::renderFrame()
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (ready("nativeRender"))
        engine::Director::getInstance()->mainLoop();
}

void MyGameRunner::queueTouch(engine::InputQueue::Kind kind, int id, float x, float y)
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (!ready("A touch"))
        return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine::logOnce("jni-touch-nan", "A touch at a position that is not a number: ignored");
        return;
    }
    backend->queueInput(kind, id, engine::Point(x, y));
}

bool MyGameRunner::keyDown(int keyCode)
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (!ready("nativeKeyDown"))
        return false;
    switch (keyCode) {
    case kAndroidKeyBack: backend->queueInput(engine::InputQueue::Kind::Back); return true;
    case kAndroidKeyMenu: backend->queueInput(engine::InputQueue::Kind::Menu); return true;
    default: return false;
    }
}

void MyGameRunner::enterBackground()
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    // Runs at once on the calling thread, after waiting for a frame in progress on another thread
    // to release the lock.
    if (ready("nativeOnPause"))
        application->applicationDidEnterBackground();
}

void MyGameRunner::enterForeground()
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (ready("nativeOnResume"))
        application->applicationWillEnterForeground();
}
