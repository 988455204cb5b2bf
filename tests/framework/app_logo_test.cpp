#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app_frame_fixture.h"
#include "framework/scene/SceneLogo.h"

namespace appframe {
namespace {

// The logo as launched by a test application, with the host's answer in the test's hands. The frame
// rate is 48 so that 0.8 s does not fall on a frame boundary.
class AppLogoTest : public AppFrameTest {
protected:
    static constexpr int kFps = 48;

    void SetUp() override
    {
        AppFrameTest::SetUp();
        AppSetting::sharedSetting()->setFramesPerSecond(kFps);
        application = std::make_unique<TestApplication>(&journal, std::map<int, SceneRecipe>{{0, SceneRecipe{}}});
        ASSERT_TRUE(application->applicationDidFinishLaunching());
        logo = dynamic_cast<SceneLogo*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(logo, nullptr);
        logo->retain();   // outlives the change to the first scene, for the checks
        // The first frame sends the start request; from the next one the logo waits in mode 1.
        step();
        ASSERT_EQ(host->lines(), std::vector<std::string>{"onRequestEvent -1 0 1 2"});
        ASSERT_EQ(logo->getNextMode(), 1);
    }
    void TearDown() override
    {
        engine::releaseAndClear(logo);
        application.reset();
        AppFrameTest::TearDown();
    }

    static int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds * kFps)); }
    static void answer(int sceneIndex, int waitMode, int result = 1)
    {
        AConnector::sharedConnector()->responseEvent(sceneIndex, 0, waitMode, 2, result);
    }
    static int currentIndex() { return ASceneManager::sharedManager()->getCurrentIndex(); }

    std::unique_ptr<TestApplication> application;
    SceneLogo* logo = nullptr;
};

class AppLogoTiming : public AppLogoTest, public ::testing::WithParamInterface<double> {};

// Mode 3 comes on the first frame that has both the answer and more than 0.8 s of waiting behind it;
// the scene changes on the frame after.
TEST_P(AppLogoTiming, ChangesTheFrameAfterTheAnswerAndTheTimeAreBothIn)
{
    // At 48 frames a second, 38 frames are 0.79 s and 39 frames 0.8125 s: the first past 0.8 s.
    constexpr int firstFramePast = 39;

    const int framesBeforeAnswer = framesFor(GetParam());
    step(framesBeforeAnswer);
    ASSERT_EQ(logo->getNextMode(), 1);
    answer(-1, 1);

    int frame = framesBeforeAnswer;   // frames since the first frame in mode 1
    while (logo->getNextMode() != 3 && frame < 10 * kFps) {
        step();
        ++frame;
        if (logo->getNextMode() != 3) {
            EXPECT_EQ(logo->getNextMode(), 2) << "frame " << frame;
        }
    }
    EXPECT_EQ(frame, std::max(framesBeforeAnswer + 1, firstFramePast));
    EXPECT_EQ(currentIndex(), -1);
    EXPECT_FALSE(journal.contains("change -1 -> 0"));

    step();
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_TRUE(journal.contains("change -1 -> 0"));
}

INSTANTIATE_TEST_SUITE_P(HostAnswersAfter, AppLogoTiming, ::testing::Values(0.3, 2.0));

TEST_F(AppLogoTest, GoesOnWhateverTheResult)
{
    answer(-1, 1, 0);
    step();
    EXPECT_EQ(logo->getNextMode(), 2);
}

TEST_F(AppLogoTest, DropsAnswersForAnotherWaitModeOrScene)
{
    answer(-1, 5);
    answer(0, 1);
    step(2 * kFps);
    EXPECT_EQ(logo->getNextMode(), 1);
    EXPECT_EQ(currentIndex(), -1);

    // The right answer still gets through.
    answer(-1, 1);
    step();
    EXPECT_EQ(logo->getNextMode(), 3);
}

TEST_F(AppLogoTest, HandsOverToTheFirstSceneWhichSeesTheLogoAsPrevious)
{
    answer(-1, 1);
    step(2 * kFps);
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_TRUE(journal.contains("scene0 onCreate -1"));
    EXPECT_EQ(logo->getNextMode(), 4);
    step();
    TestScene* first = currentTestScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index, 0);
}

} // namespace
} // namespace appframe
