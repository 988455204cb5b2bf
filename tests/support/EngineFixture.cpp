/*
 * Gives a test a live engine without a display and drives it one main-loop frame at a time. SetUp
 * and reboot both go through boot, which ends whatever ran before and then prepares files, backend
 * and director in that order. Input helpers put an event in the backend's queue and then call
 * step, so the queue is filled before the frame that reads it. The helpers use the backend pointer
 * that boot stores, so they need a boot first.
 */
#include "support/EngineFixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/EngineShutdown.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"

using engine::NullBackend;

void EngineFixture::SetUp()
{
    boot(initialFrameSize());
}

void EngineFixture::TearDown()
{
    // The engine stops before its writable directory goes, so nothing still running can write to a
    // deleted path.
    shutDown();
    engine::FileUtils::getInstance()->setWritablePath("");
    dataDir.reset();
}

void EngineFixture::reboot(const engine::Size& frameSize)
{
    boot(frameSize);
}

void EngineFixture::shutDown()
{
    engine::shutDownEngine();
}

void EngineFixture::boot(const engine::Size& frameSize)
{
    // Also runs before the first boot of a test, so state left by an earlier test in the same
    // process is dropped.
    shutDown();
    // A reboot gets a new directory too, so files stored before it are not seen afterwards.
    dataDir = std::make_unique<testsupport::TempDir>();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(QUIBO_SOURCE_ASSET_DIR);
    files->setWritablePath(dataDir->path());

    nullBackend = NullBackend::install(frameSize);
    engine::Director* d = engine::Director::getInstance();
    d->setDesignResolutionSize(engine::Size(720, 960), engine::ResolutionPolicy::NoBorder);
    d->setAnimationInterval(1.0 / 60);
    d->setFixedStep(true);
}

engine::Director* EngineFixture::director() const
{
    return engine::Director::getInstance();
}

engine::RecordingAudioEngine& EngineFixture::audio() const
{
    engine::RecordingAudioEngine* recorder = nullBackend->audio();
    if (!recorder)
        throw std::logic_error("the null backend's recording player was replaced");
    return *recorder;
}

engine::Scene* EngineFixture::runNewScene()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director* d = director();
    if (d->getRunningScene()) {
        // Replacing only takes effect in the next frame, so one is run here to make the returned
        // scene the running one.
        d->replaceScene(scene);
        step();
    } else {
        d->runWithScene(scene);
    }
    return scene;
}

void EngineFixture::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        director()->mainLoop();
}

void EngineFixture::stepSeconds(float seconds)
{
    const double interval = director()->getAnimationInterval();
    // The small slack absorbs float rounding: 0.1f / (1/60) is about 6.00000009, which would round
    // up to 7 frames, but gives 6 here. A real fraction still rounds up: 0.11 s is 6.6 intervals,
    // so 7 frames.
    const int frames = static_cast<int>(std::ceil(seconds / interval - 1e-4));
    step(frames > 0 ? frames : 0);
}

engine::Point EngineFixture::designToPixel(const engine::Point& designPoint) const
{
    return director()->convertDesignToFramePixel(designPoint);
}

void EngineFixture::queueTouch(NullBackend::InputKind kind, int id, const engine::Point& designPoint)
{
    nullBackend->queueInput(kind, id, designToPixel(designPoint));
}

void EngineFixture::touchDown(int id, const engine::Point& designPoint)
{
    queueTouch(NullBackend::InputKind::Began, id, designPoint);
    step();
}

void EngineFixture::touchMove(int id, const engine::Point& designPoint)
{
    queueTouch(NullBackend::InputKind::Moved, id, designPoint);
    step();
}

void EngineFixture::touchUp(int id, const engine::Point& designPoint)
{
    queueTouch(NullBackend::InputKind::Ended, id, designPoint);
    step();
}

void EngineFixture::touchCancel(int id, const engine::Point& designPoint)
{
    queueTouch(NullBackend::InputKind::Cancelled, id, designPoint);
    step();
}

void EngineFixture::tap(const engine::Point& designPoint, int id)
{
    touchDown(id, designPoint);
    touchUp(id, designPoint);
}

void EngineFixture::pressBack()
{
    nullBackend->queueInput(NullBackend::InputKind::Back);
    step();
}

void EngineFixture::pressMenu()
{
    nullBackend->queueInput(NullBackend::InputKind::Menu);
    step();
}
