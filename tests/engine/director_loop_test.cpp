#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A backend with a clock the test moves by hand, asking for real frame times.
class HandClockBackend : public Backend {
public:
    const char* name() const override { return "hand clock"; }
    Size frameSize() const override { return Size(720, 960); }
    double now() const override { return clock; }
    bool wantsFixedStep() const override { return false; }
    bool pollEvents(Director&) override { return true; }
    void render(const RenderQueue&, const Director&) override {}
    double clock = 100;
};

using DirectorLoop = EngineFixture;

} // namespace

TEST_F(DirectorLoop, RealFrameTimesAreClampedToFourIntervalsUnlessTheStepIsFixed)
{
    auto owned = std::make_unique<HandClockBackend>();
    HandClockBackend* backend = owned.get();
    director()->setBackend(std::move(owned));
    director()->setFixedStep(false);

    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60) << "the first frame has no previous one";
    const double steps[] = {0.010, 0.050, 2.0};
    const float expected[] = {0.010f, 0.050f, 4.0f / 60};
    for (int i = 0; i < 3; ++i) {
        backend->clock += steps[i];
        director()->mainLoop();
        EXPECT_NEAR(director()->getDeltaTime(), expected[i], 1e-6);
    }
    director()->setFixedStep(true);
    backend->clock += 0.5;
    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60);
}

TEST_F(DirectorLoop, TasksQueuedFromOtherThreadsRunInOrderOnTheGameThreadNextFrame)
{
    const std::thread::id gameThread = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                director()->runOnGameThread([&, t, i] {
                    order.push_back(t * 100 + i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    for (std::thread& s : senders)
        s.join();
    EXPECT_EQ(director()->pendingTaskCount(), 100u);
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame";

    step();
    ASSERT_EQ(order.size(), 100u);
    for (const std::thread::id id : ranOn)
        EXPECT_EQ(id, gameThread);
    std::vector<int> lastOfSender(4, -1);
    for (const int value : order) {  // each sender's tasks keep their order
        EXPECT_GT(value % 100, lastOfSender[value / 100]);
        lastOfSender[value / 100] = value % 100;
    }

    int nested = 0;
    director()->runOnGameThread([&] { director()->runOnGameThread([&] { ++nested; }); });
    step();
    EXPECT_EQ(nested, 0) << "a task queued by a task waits for the following frame";
    step();
    EXPECT_EQ(nested, 1);
}

// Within one frame: queued tasks, then input, then actions and updates, then the scene switch.
TEST_F(DirectorLoop, AFrameRunsTasksThenInputThenUpdates)
{
    struct Watcher : Layer {
        std::vector<std::string>* log = nullptr;
        bool onTouchBegan(Touch*) override
        {
            log->push_back("touch");
            return true;
        }
        void update(float) override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    Scene* scene = runNewScene();
    Watcher* watcher = new Watcher();
    watcher->init();
    watcher->autorelease();
    watcher->log = &log;
    watcher->setTouchMode(TouchMode::OneByOne);
    watcher->setTouchEnabled(true);
    watcher->scheduleUpdate();
    scene->addChild(watcher);
    step();
    log.clear();

    director()->runOnGameThread([&] { log.push_back("task"); });
    touchDown(0, Point(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"task", "touch", "update"}));
}

TEST_F(DirectorLoop, PausingStopsUpdatesButNotTasksOrDrawing)
{
    struct Ticker : Node {
        int ticks = 0;
        void update(float) override { ++ticks; }
    };
    Scene* scene = runNewScene();
    Ticker* ticker = new Ticker();
    ticker->init();
    ticker->autorelease();
    ticker->scheduleUpdate();
    scene->addChild(ticker);

    director()->pause();
    bool ran = false;
    director()->runOnGameThread([&] { ran = true; });
    const unsigned long frames = director()->getTotalFrames();
    step(3);
    EXPECT_EQ(ticker->ticks, 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(director()->getTotalFrames(), frames + 3);
    director()->resume();
    step();
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(DirectorLoop, QuitFromTheBackendIsReported)
{
    EXPECT_FALSE(director()->isQuitRequested());
    backend()->queueInput(NullBackend::InputKind::Quit);
    step();
    EXPECT_TRUE(director()->isQuitRequested());
}

// A scene change lets go of the images nobody holds any more (the old scene's), once the old scene is
// gone; the new scene's, and one held beside the cache, stay. Without a change nothing is let go.
TEST_F(DirectorLoop, ASceneChangeLetsGoOfTheImagesOnlyTheCacheHolds)
{
    TextureCache* cache = TextureCache::getInstance();
    const char* oldScenes = "image/main_jewel_red.png";
    const char* unheld = "image/main_jewel_yellow.png";
    const char* heldBeside = "image/main_jewel_cyan.png";
    const char* newScenes = "image/main_jewel_green.png";

    Scene* first = Scene::create();
    first->addChild(Sprite::create(oldScenes));
    director()->runWithScene(first);
    Texture2D* kept = cache->addImage(heldBeside);
    kept->retain();
    cache->addImage(unheld);
    director()->mainLoop();
    EXPECT_NE(cache->textureForKey(unheld), nullptr) << "no scene change, nothing let go";

    Scene* second = Scene::create();
    second->addChild(Sprite::create(newScenes));
    director()->replaceScene(second);
    director()->mainLoop();
    EXPECT_EQ(cache->textureForKey(oldScenes), nullptr);
    EXPECT_EQ(cache->textureForKey(unheld), nullptr);
    EXPECT_NE(cache->textureForKey(newScenes), nullptr);
    EXPECT_EQ(cache->textureForKey(heldBeside), kept);
    kept->release();
}
