// The real game played on the test's thread (the game thread) while the host answers from threads of
// its own: two threads answer the game's requests, late, now and then twice, now and then again long
// after; two more send answers no scene asks for (unknown event codes, indices of other scenes, wait
// modes no scene waits in, results that mean no, dialogs nobody opened, exit answers) the whole time.
// The journey goes through the title and room 00 twice, with the leave question answered "no" and
// then "yes" (a scene change made from inside an answer), and ends at the title's exit question,
// cancelled. It must take exactly the way it takes with a well-behaved host, with no crash and no
// deadlock; ThreadSanitizer watches the threads meet.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "framework/host/AConnector.h"
#include "framework/host/IConnectorCustomEventListener.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "support/GameHarness.h"
#include "support/RoomPlayer.h"

namespace {

using testsupport::GameHarness;
using Send = std::function<void()>;

// The host's side of the request channel. Requests arrive on the game thread; the answers they call
// for are queued for the answering threads, which send each one once after a short delay, and some
// again: at once (a repeat) or much later (out of order). Dialog answers are never repeated: a
// repeated "no" would be a different player's choice, not a fault of the channel.
class ThreadedHost : public IConnectorCustomEventListener {
public:
    // The button the next leave question is answered with.
    std::atomic<int> dialogButton{2};

    // True while an answer the game asked for is queued or on its way: sent once, it is no longer owed.
    bool owesAnswers() const { return owed > 0; }

    void onInitializedOnGameLayer() override { record("onInitializedOnGameLayer"); }
    void onRequestEvent(int scene, int code, int wait, int next) override
    {
        record("onRequestEvent " + std::to_string(scene) + " " + std::to_string(code) + " " + std::to_string(wait) +
               " " + std::to_string(next));
        if (wait >= 0)
            queue([=] { AConnector::sharedConnector()->responseEvent(scene, code, wait, next, 1); }, true);
    }
    void response(int scene, int code, int wait, int next, int result) override
    {
        AConnector::sharedConnector()->responseEvent(scene, code, wait, next, result);
    }
    void onShowAlertDialog(int scene, int dialog, const char*, const char*, const char*, const char*) override
    {
        record("onShowAlertDialog " + std::to_string(scene) + " " + std::to_string(dialog));
        const int button = dialogButton;
        queue([=] { AConnector::sharedConnector()->responseDialogEvent(scene, dialog, button); }, false);
    }
    void responseDialog(int scene, int dialog, int result) override
    {
        AConnector::sharedConnector()->responseDialogEvent(scene, dialog, result);
    }
    void onRequestExit() override
    {
        record("onRequestExit");
        queue([] { AConnector::sharedConnector()->exitProcessed(false); }, true);
    }
    void onGC() override {}

    // One answering thread's life: until stopped, take the next answer, wait a little, send it.
    void answerUntilStopped(unsigned seed)
    {
        std::mt19937 random(seed);
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopped) {
            if (pending.empty()) {
                wake.wait_for(lock, std::chrono::milliseconds(1));
                if (pending.empty() && !sent.empty() && random() % 50 == 0) {
                    const Send stale = sent[random() % sent.size()];
                    lock.unlock();
                    stale();   // an answer the host sends again long after
                    lock.lock();
                }
                continue;
            }
            const auto [answer, repeatable] = pending.front();
            pending.pop_front();
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
            answer();
            --owed;
            if (repeatable && random() % 3 == 0)
                answer();
            lock.lock();
            if (repeatable)
                sent.push_back(answer);
        }
    }

    void stop()
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
        wake.notify_all();
    }

    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return recorded;
    }

private:
    void record(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        recorded.push_back(line);
    }
    void queue(Send answer, bool repeatable)
    {
        ++owed;
        std::lock_guard<std::mutex> lock(mutex);
        pending.emplace_back(std::move(answer), repeatable);
        wake.notify_one();
    }

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<Send, bool>> pending;
    std::vector<Send> sent;
    std::vector<std::string> recorded;
    bool stopped = false;
    std::atomic<int> owed{0};
};

// Answers that no scene of the journey takes: other scenes' indices, wait modes the scene is never
// in, results other than 1 where the scene moves only on 1, dialogs nobody opened, and exit answers
// (which mean something to the title only while its question is open).
void sendNoise(std::mt19937& random, std::atomic<int>& sentCount)
{
    AConnector* const connector = AConnector::sharedConnector();
    const auto pick = [&](std::initializer_list<int> values) { return *(values.begin() + random() % values.size()); };
    const int code = static_cast<int>(random() % 1000) - 10;
    const int any = static_cast<int>(random() % 30) - 5;
    switch (random() % 8) {
    case 0:   // scenes that do not exist or are never shown on this journey
        connector->responseEvent(pick({SCENE_INDEX_COLLECTION, 4, 9, -2, -100, INT_MAX, INT_MIN}), code, any, any, 1);
        break;
    case 1:   // the title and the room select send no requests and take no answers
        connector->responseEvent(pick({SCENE_INDEX_TITLE, SCENE_INDEX_SELECT}), code, any, any, pick({0, 1, 2}));
        break;
    case 2:   // the play scene never waits in these modes
        connector->responseEvent(SCENE_INDEX_MAIN, code, pick({2, 3, 13, 42, -1}), any, 1);
        break;
    case 3:   // the play scene's wait modes with results that are not a yes
        connector->responseEvent(SCENE_INDEX_MAIN, code,
                                 pick({SceneMain::MODE_WAIT_START, SceneMain::MODE_WAIT_ATTEMPT, SceneMain::MODE_FADE_WAIT}),
                                 any, pick({0, 2, -1, 7}));
        break;
    case 4:   // the logo moves only on an answer in its wait mode 1
        connector->responseEvent(SCENE_INDEX_LOGO, code, pick({0, 2, 3, 4, 5, -1}), any, 1);
        break;
    case 5:   // dialogs nobody opened, or for a scene that shows none
        connector->responseDialogEvent(pick({SCENE_INDEX_LOGO, SCENE_INDEX_TITLE, SCENE_INDEX_SELECT, 4}),
                                       pick({SceneMain::kDialogLeaveRoom, 0, 99}), pick({1, 2}));
        break;
    case 6:
        connector->responseDialogEvent(SCENE_INDEX_MAIN, pick({0, 1, 5, 7, 99, -1}), pick({1, 2}));
        break;
    default:
        connector->exitProcessed(random() % 2 == 0);
        break;
    }
    ++sentCount;
}

class FaultHostThreadsTest : public ::testing::Test {
protected:
    // Frames the game gets to take a step once the host owes it nothing.
    static constexpr int kFrames = 3000;

    void SetUp() override
    {
        game.launch();
        AConnector::sharedConnector()->setCustomEventListener(&host);
        for (unsigned i = 0; i < 2; ++i)
            threads.emplace_back([this, i] { host.answerUntilStopped(7 + i); });
        for (unsigned i = 0; i < 2; ++i)
            threads.emplace_back([this, i] {
                std::mt19937 random(101 + i);
                while (!noiseStopped) {
                    sendNoise(random, noiseSent);
                    std::this_thread::sleep_for(std::chrono::microseconds(50 + random() % 200));
                }
            });
    }
    void TearDown() override { stopHost(); }

    void stopHost()
    {
        noiseStopped = true;
        host.stop();
        for (std::thread& t : threads)
            t.join();
        threads.clear();
    }

    template <class Scene>
    Scene* scene() const
    {
        return game.sceneAs<Scene>();
    }
    // Frames until `done` holds, checked after each frame. The host's threads answer on the clock,
    // so the frames run while an answer is still owed do not count: the game is given kFrames frames
    // from the moment the host has sent what it owes, however long the scheduler keeps its threads
    // waiting.
    bool stepUntil(const std::function<bool()>& done)
    {
        for (int counted = 0; counted < kFrames;) {
            if (done())
                return true;
            const bool owed = host.owesAnswers();
            game.step();
            if (owed) {
                counted = 0;
                std::this_thread::yield();
            } else {
                ++counted;
            }
        }
        return done();
    }
    bool waitForScene(int index)
    {
        return stepUntil([&] { return game.isSceneSettled(index); });
    }
    template <class Scene>
    bool waitForMode(int mode)
    {
        return stepUntil([&] { return scene<Scene>() && scene<Scene>()->getCurrentMode() == mode; });
    }
    bool waitForMainMode(int mode) { return waitForMode<SceneMain>(mode); }
    // Title -> room select -> room 00 in play.
    bool enterRoomZero()
    {
        if (!waitForScene(SCENE_INDEX_TITLE) || !waitForMode<SceneTitle>(SceneTitle::MODE_IDLE))
            return false;
        game.tap(scene<SceneTitle>()->getStartItem());
        if (!waitForScene(SCENE_INDEX_SELECT))
            return false;
        game.tap(scene<SceneSelect>()->getTile(0));
        return waitForScene(SCENE_INDEX_MAIN) && waitForMainMode(SceneMain::MODE_PLAYING);
    }
    // The back key in play; the host answers the leave question with `button`.
    void askToLeave(int button)
    {
        host.dialogButton = button;
        game.pressBack();
    }

    GameHarness game;
    ThreadedHost host;
    std::vector<std::thread> threads;
    std::atomic<bool> noiseStopped{false};
    std::atomic<int> noiseSent{0};
};

TEST_F(FaultHostThreadsTest, AJourneyWithAHostOnManyThreadsTakesExactlyItsOwnWay)
{
    // Room 00: the leave question answered "no", then the room played to the result, then the title.
    ASSERT_TRUE(enterRoomZero());
    RoomPlayer first(game.backend(), scene<SceneMain>()->getRoomLayer());
    ASSERT_TRUE(first.startPlay());
    askToLeave(2);
    ASSERT_TRUE(waitForMainMode(SceneMain::MODE_LEAVE_DIALOG));
    ASSERT_TRUE(waitForMainMode(SceneMain::MODE_PLAYING)) << "'no' resumes the room";
    ASSERT_TRUE(first.takeAllJewels());
    ASSERT_TRUE(waitForMainMode(SceneMain::MODE_RESULT_WAIT));
    game.tap(scene<SceneMain>()->getTitleItem());

    // Room 00 again: "yes" changes to the title from inside the answer.
    ASSERT_TRUE(enterRoomZero());
    RoomPlayer second(game.backend(), scene<SceneMain>()->getRoomLayer());
    ASSERT_TRUE(second.startPlay());
    askToLeave(1);
    ASSERT_TRUE(waitForScene(SCENE_INDEX_TITLE));

    // The exit question, cancelled.
    ASSERT_TRUE(waitForMode<SceneTitle>(SceneTitle::MODE_IDLE));
    game.pressBack();
    ASSERT_EQ(scene<SceneTitle>()->getCurrentMode(), SceneTitle::MODE_EXIT_QUESTION);
    ASSERT_TRUE(waitForMode<SceneTitle>(SceneTitle::MODE_IDLE));

    stopHost();
    game.step(5);   // whatever the threads queued last
    EXPECT_EQ(game.currentIndex(), SCENE_INDEX_TITLE);
    EXPECT_EQ(scene<SceneTitle>()->getCurrentMode(), SceneTitle::MODE_IDLE);
    EXPECT_EQ(MyResultManager::sharedManager()->getValue(0).getState(), 3);
    EXPECT_GT(noiseSent, 0);

    const std::vector<std::string> expected = {
        "onRequestEvent -1 0 1 2",                                  // the logo
        "onRequestEvent 3 0 1 4", "onRequestEvent 3 2 5 6",         // room 00
        "onShowAlertDialog 3 6",                                    // leave? no
        "onRequestEvent 3 1 8 9", "onRequestEvent 3 3 -1 -1",       // result, left
        "onRequestEvent 3 0 1 4", "onRequestEvent 3 2 5 6",         // room 00 again
        "onShowAlertDialog 3 6", "onRequestEvent 3 3 -1 -1",        // leave? yes
        "onRequestExit",                                            // the title's question
    };
    EXPECT_EQ(host.requests(), expected);
}

} // namespace
