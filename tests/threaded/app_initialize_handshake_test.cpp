/*
 * Runs both sides of the connector's start-up handshake in one process: a spawned thread stands in
 * for the main thread, the test's own thread for the game thread. The fixture hooks a counting
 * host into the shared connector for the length of the test. The spawned thread must keep polling
 * while nobody waits, and return only once the other side has called in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/host/AConnector.h"
#include "framework/host/IConnectorCustomEventListener.h"

namespace {

using namespace std::chrono_literals;

class HandshakeHost : public IConnectorCustomEventListener {
public:
    std::atomic<int> initializedCalls{0};

    void onInitializedOnGameLayer() override { ++initializedCalls; }
    void onRequestEvent(int, int, int, int) override {}
    void response(int, int, int, int, int) override {}
    void onShowAlertDialog(int, int, const char*, const char*, const char*, const char*) override {}
    void responseDialog(int, int, int) override {}
    void onRequestExit() override {}
    void onGC() override {}
};

class AppInitializeHandshakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AConnector::setMainThreadPollInterval(1ms);
        AConnector::sharedConnector()->setCustomEventListener(&host);
    }
    void TearDown() override
    {
        // The connector is shared and outlives the fixture, so it must let go of host before that
        // member is destroyed.
        AConnector::sharedConnector()->setCustomEventListener(nullptr);
        AConnector::setMainThreadPollInterval(10s);
    }

    HandshakeHost host;
};

TEST_F(AppInitializeHandshakeTest, MainThreadSleepsUntilTheGameThreadWaitsThenWakesIt)
{
    AConnector* connector = AConnector::sharedConnector();
    std::atomic<bool> mainThreadDone{false};
    std::thread mainThread([&] {
        connector->completeInitializeFromMainThread();
        mainThreadDone = true;
    });

    // The main thread looks many times and finds nobody waiting: it must still be in its loop.
    const unsigned long looksBefore = connector->getMainThreadLooks();
    // If looksBefore is 3, this spins until the count reaches 23; mainThreadDone ends it early,
    // since a finished thread adds no more looks.
    while (connector->getMainThreadLooks() < looksBefore + 20 && !mainThreadDone)
        std::this_thread::yield();
    if (mainThreadDone) {
        // FAIL returns from the test, and destroying a std::thread that is still joinable would
        // terminate the program.
        mainThread.join();
        FAIL() << "the main thread left its loop with nobody waiting";
    }
    EXPECT_FALSE(connector->isWaitingForMainThread());

    // This thread plays the game thread: it tells the host, then waits until the main thread wakes it.
    connector->initializedOnGameLayer();
    mainThread.join();
    EXPECT_TRUE(mainThreadDone);
    EXPECT_EQ(host.initializedCalls, 1);
    EXPECT_FALSE(connector->isWaitingForMainThread());
}

} // namespace
