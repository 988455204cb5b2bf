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

// A layer that writes down what reaches it: touches with their ids, the back key, its updates.
struct Watcher : Layer {
    std::vector<std::string>* log = nullptr;
    bool onTouchBegan(Touch* touch) override { return note("began", touch), true; }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    void keyBackClicked() override { log->push_back("back"); }
    void update(float) override { log->push_back("update"); }
    void note(const char* what, const Touch* touch) { log->push_back(what + std::to_string(touch->getID())); }

    static Watcher* addTo(Scene* scene, std::vector<std::string>* log)
    {
        Watcher* watcher = new Watcher();
        watcher->init();
        watcher->autorelease();
        watcher->log = log;
        watcher->setTouchMode(TouchMode::OneByOne);
        watcher->setTouchEnabled(true);
        watcher->setKeypadEnabled(true);
        watcher->scheduleUpdate();
        scene->addChild(watcher);
        return watcher;
    }
};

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
    std::vector<std::string> log;
    Watcher::addTo(runNewScene(), &log);
    step();
    log.clear();

    director()->runOnGameThread([&] { log.push_back("task"); });
    touchDown(0, Point(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"task", "began0", "update"}));
}

// Paused (the application in the background), the loop stands still for the player: no update, no
// touch, no key; what other threads queue waits and runs, in order, at the start of the first frame
// after resume. Frames are still drawn.
TEST_F(DirectorLoop, PausingHoldsTasksDropsInputAndKeepsDrawing)
{
    std::vector<std::string> log;
    Watcher::addTo(runNewScene(), &log);
    touchDown(4, Point(10, 10));
    log.clear();

    director()->pause();
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled4"})) << "the touch that was down ends as cancelled";
    log.clear();
    std::thread([&] { director()->runOnGameThread([&] { log.push_back("task 1"); }); }).join();
    director()->runOnGameThread([&] { log.push_back("task 2"); });
    const unsigned long frames = director()->getTotalFrames();
    touchDown(5, Point(10, 10));
    touchUp(4, Point(10, 10));
    pressBack();
    step(3);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(director()->getTotalFrames(), frames + 6);
    EXPECT_EQ(director()->pendingTaskCount(), 2u);

    director()->resume();
    touchUp(5, Point(10, 10));   // went down while paused: never began, so it does not end either
    touchDown(6, Point(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"task 1", "task 2", "update", "began6", "update"}));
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
