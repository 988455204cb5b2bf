#include "platform/android/MyGameRunner.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "framework/host/AConnector.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "game/scene/GameApplication.h"

namespace {

constexpr int kAndroidKeyBack = 4;
constexpr int kAndroidKeyMenu = 82;

std::string assetDirectory()
{
    const char* chosen = std::getenv("QUIBO_ASSET_DIR");
    return chosen && *chosen ? chosen : QUIBO_SOURCE_ASSET_DIR;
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
    AConnector::sharedConnector();
    AppSetting::sharedSetting();
    ASceneManager::sharedManager();
}

MyGameRunner::~MyGameRunner() = default;

bool MyGameRunner::start(int widthInPixels, int heightInPixels)
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (started)
        return false;
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        engine::log("nativeInit: a surface of %d x %d pixels cannot hold the game; waiting for a real one",
                    widthInPixels, heightInPixels);
        return false;
    }
    engine::FileUtils* const files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetDirectory());
    if (!files->ensureWritablePath())
        engine::log("The data directory %s cannot be made; results will not be kept",
                    files->getWritablePath().c_str());

    const engine::Size frame(static_cast<float>(widthInPixels), static_cast<float>(heightInPixels));
    backend = engine::NullBackend::install(frame);
    engine::Director* const director = engine::Director::getInstance();
    director->setFrameSize(frame);
    director->setFixedStep(true);
    // GLSurfaceView swaps its buffers after every onDrawFrame, drawn or not: every frame is drawn.
    director->setDrawEveryFrame(true);

    application = std::make_unique<GameApplication>();
    started = true;
    application->applicationDidFinishLaunching();
    return true;
}

bool MyGameRunner::ready(const char* what) const
{
    if (started)
        return true;
    engine::logOnce(std::string("jni-early:") + what, "%s before nativeInit: ignored", what);
    return false;
}

void MyGameRunner::renderFrame()
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (ready("nativeRender"))
        engine::Director::getInstance()->mainLoop();
}

void MyGameRunner::queueTouch(engine::NullBackend::InputKind kind, int id, float x, float y)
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
    case kAndroidKeyBack: backend->queueInput(engine::NullBackend::InputKind::Back); return true;
    case kAndroidKeyMenu: backend->queueInput(engine::NullBackend::InputKind::Menu); return true;
    default: return false;
    }
}

void MyGameRunner::enterBackground()
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (ready("nativeOnPause"))
        application->applicationDidEnterBackground();
}

void MyGameRunner::enterForeground()
{
    std::lock_guard<std::recursive_mutex> lock(rendererMutex);
    if (ready("nativeOnResume"))
        application->applicationWillEnterForeground();
}
