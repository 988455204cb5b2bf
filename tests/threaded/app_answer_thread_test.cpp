#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "framework/host/AConnector.h"
#include "framework/scene/AScene.h"
#include "framework/scene/ASceneManager.h"
#include "tests/threaded/scene_manager_fixture.h"

namespace {

// What one scene was handed, and where.
struct Delivery {
    int eventCode;
    int sceneIndex;
    bool sceneWasCurrent;
    std::thread::id thread;
};

// Waits in mode 1 for answers from the first frame on; every third answer makes it change to a fresh
// scene of its own index from inside the handler.
class WaitingScene : public AScene {
public:
    static WaitingScene* create(int index, std::vector<Delivery>* deliveries)
    {
        auto* scene = new WaitingScene(index, deliveries);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

    bool onCreate(int, const ASceneParameter&) override { return setNextMode(1); }
    void onHide(int) override { hidden = true; }
    void onUpdate(int, float) override {}
    void onResponseCode(int eventCode, int, int, int) override
    {
        deliveries->push_back({eventCode, index, !hidden, std::this_thread::get_id()});
        if (eventCode % 3 == 0)
            changeScene(index);
    }

private:
    WaitingScene(int index_, std::vector<Delivery>* deliveries_) : index(index_), deliveries(deliveries_) {}

    const int index;
    std::vector<Delivery>* deliveries;
    bool hidden = false;
};

using WaitingSceneTable = RecordingSceneTable<WaitingScene, std::vector<Delivery>>;
using AppAnswerThreadTest = SceneManagerFixture;

// The game thread keeps replacing the scene of index 0 while a host thread answers, half of the
// answers for scene 0 and half for scene 1, which is never shown.
TEST_F(AppAnswerThreadTest, AnswersFromAnotherThreadReachTheCurrentSceneOnTheGameThreadOnce)
{
    constexpr int kAnswersPerScene = 300;
    std::vector<Delivery> deliveries;
    ASceneManager* manager = ASceneManager::sharedManager();
    manager->setSceneChangeListener(new WaitingSceneTable(&deliveries));
    manager->changeScene(0);
    step();

    // The host sends its answers in small bursts, each burst after the game thread's next frame, so
    // the answers land all over many frames and scene changes.
    std::atomic<int> framesDone{0};
    std::atomic<bool> hostDone{false};
    std::thread host([&] {
        AConnector* connector = AConnector::sharedConnector();
        for (int i = 1; i <= kAnswersPerScene; ++i) {
            connector->responseEvent(0, i, 1, 2, 1);
            connector->responseEvent(1, kAnswersPerScene + i, 1, 2, 1);
            if (i % 5 == 0) {
                const int seen = framesDone;
                while (framesDone == seen)
                    std::this_thread::yield();
            }
        }
        hostDone = true;
    });
    while (!hostDone) {
        manager->changeScene(0);
        step();
        ++framesDone;
    }
    host.join();
    step();   // the answers queued during the last frame

    const std::thread::id gameThread = std::this_thread::get_id();
    std::vector<int> codes;
    for (const Delivery& d : deliveries) {
        EXPECT_EQ(d.sceneIndex, 0) << "answer " << d.eventCode;
        EXPECT_TRUE(d.sceneWasCurrent) << "answer " << d.eventCode;
        EXPECT_EQ(d.thread, gameThread) << "answer " << d.eventCode;
        codes.push_back(d.eventCode);
    }
    std::sort(codes.begin(), codes.end());
    std::vector<int> expected(kAnswersPerScene);
    for (int i = 0; i < kAnswersPerScene; ++i)
        expected[i] = i + 1;
    EXPECT_EQ(codes, expected);
}

} // namespace
