/*
 * Checks the shared application settings in three ways: setters that take or refuse a value, bar
 * heights converted from pixels to design points, and the geometry that a full launch records. The
 * settings are one shared object, so a value stays until something changes it. The table of
 * setters builds on that, while the launch test clears it away before each screen shape.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app_frame_fixture.h"
#include "engine/audio/AudioEngine.h"
#include "framework/scene/SceneLogo.h"

namespace appframe {
namespace {

using AppSettingsTest = AppFrameTest;

TEST_F(AppSettingsTest, RefusesValuesOutOfRangeAndKeepsTheOldOne)
{
    AppSetting* s = AppSetting::sharedSetting();
    struct Case {
        const char* name;
        std::function<bool()> set;
        bool taken;
        std::function<bool()> holds;   // the field afterwards
    };
    // The order of the rows matters, because they all act on the same object and a refused row
    // expects the value an earlier row left. First scene -1 must still read 2, for example. The
    // aspect rate carries over as well: 0.75 gives 960 × 0.75 = 720 wide, and the later design
    // height of 1000 gives 1000 × 0.75 = 750.
    const Case cases[] = {
        {"9 fps", [=] { return s->setFramesPerSecond(9); }, false, [=] { return s->getFramesPerSecond() == 60; }},
        {"61 fps", [=] { return s->setFramesPerSecond(61); }, false, [=] { return s->getFramesPerSecond() == 60; }},
        {"10 fps", [=] { return s->setFramesPerSecond(10); }, true, [=] { return s->getFramesPerSecond() == 10; }},
        {"60 fps", [=] { return s->setFramesPerSecond(60); }, true, [=] { return s->getFramesPerSecond() == 60; }},
        {"banner 0", [=] { return s->setAdBannerHeight(0); }, false, [=] { return s->getAdBannerHeightInReal() == 0; }},
        {"status bar 0", [=] { return s->setStatusBarHeight(0); }, true, [=] { return s->getStatusBarHeightInReal() == 0; }},
        {"status bar -1", [=] { return s->setStatusBarHeight(-1); }, false, [=] { return s->getStatusBarHeightInReal() == 0; }},
        {"first scene 2", [=] { return s->setFirstSceneIndex(2); }, true, [=] { return s->getFirstSceneIndex() == 2; }},
        {"first scene -1", [=] { return s->setFirstSceneIndex(-1); }, false, [=] { return s->getFirstSceneIndex() == 2; }},
        {"aspect 0", [=] { return s->setGameScreenAspectRate(0); }, false,
         [=] { return s->getGameScreenSize() == engine::Size(540, 960); }},
        {"aspect 0.75", [=] { return s->setGameScreenAspectRate(0.75f); }, true,
         [=] { return s->getGameScreenSize() == engine::Size(720, 960); }},
        {"design 800 x 1000", [=] { return s->setDesignScreenSize(engine::Size(800, 1000)); }, true,
         [=] { return s->getGameScreenSize() == engine::Size(750, 1000); }},
        {"design 0 wide", [=] { return s->setDesignScreenSize(engine::Size(0, 500)); }, false,
         [=] { return s->getDesignScreenSize() == engine::Size(800, 1000); }},
        {"scale 0", [=] { return s->setScreenScale(0, 1); }, false, [=] { return !s->getScreenScale().isValid(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setter has to run before holds() is asked, and its answer is checked apart from the
        // field: a setter that returned false but still stored the value would fail on the second
        // check.
        EXPECT_EQ(c.set(), c.taken);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(AppSettingsTest, GivesBarHeightsInDesignPoints)
{
    AppSetting* s = AppSetting::sharedSetting();
    ASSERT_TRUE(s->setScreenScale(0.5f, 0.5f));
    ASSERT_TRUE(s->setAdBannerHeight(100));
    // The height is set in real pixels and multiplied by the screen scale on reading: 100 × 0.5 =
    // 50 design points. The real height comes back unscaled.
    EXPECT_FLOAT_EQ(s->getAdBannerHeight(), 50);
    EXPECT_FLOAT_EQ(s->getAdBannerHeightInReal(), 100);
}

// The launch sequence of a real application on screens of three shapes.
TEST_F(AppSettingsTest, LaunchRecordsTheGeometryOfTheScreen)
{
    struct Case {
        engine::Size frame;
        float screenScale;
        engine::Point visibleOrigin;
        engine::Size visibleSize;
    };
    // The screen scale is design points per pixel, here 960 divided by the frame height. For 1080
    // x 1920 that is 0.5, so 1080 × 0.5 = 540 points of width are visible, centred in the 720 wide
    // design by an origin of (720 - 540) / 2 = 90. The taller 1080 x 2340 frame shows only
    // 443.0769 points, which moves the origin to 138.4615.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, {90, 0}, {540, 960}},
        {{768, 1024}, 0.9375f, {0, 0}, {720, 960}},
        {{1080, 2340}, 960.0f / 2340, {138.4615f, 0}, {443.0769f, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        // Settings and manager outlive a case, so both are cleared before the engine starts again
        // with the new frame.
        AppSetting::sharedSetting()->restoreDefaults();
        ASceneManager::sharedManager()->reset();
        reboot(c.frame);
        // Declared outside the block because it is written through a pointer when the table is
        // deleted and read after the application has gone.
        int tableDeletions = 0;
        {
            TestApplication application(&journal, {{0, SceneRecipe{}}}, &tableDeletions);
            ASSERT_TRUE(application.applicationDidFinishLaunching());

            AppSetting* s = AppSetting::sharedSetting();
            const AScale scale = s->getScreenScale();
            EXPECT_NEAR(scale.getScaleX(), c.screenScale, 1e-4);
            EXPECT_NEAR(scale.getScaleY(), c.screenScale, 1e-4);
            EXPECT_NEAR(s->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3);
            EXPECT_NEAR(s->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3);
            EXPECT_NEAR(s->getVisibleSize().width, c.visibleSize.width, 1e-3);
            EXPECT_NEAR(s->getVisibleSize().height, c.visibleSize.height, 1e-3);
            // The same for all three frames, as it follows from the design and not from the
            // screen: a 540 wide game screen centred in 720 starts at 90.
            EXPECT_NEAR(s->getGameScreenOrigin().x, 90, 1e-3);
            EXPECT_NEAR(s->getGameScreenOrigin().y, 0, 1e-3);

            EXPECT_EQ(engine::Director::getInstance()->getDesignResolutionSize(), engine::Size(720, 960));
            EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
            EXPECT_EQ(s->getFirstSceneIndex(), 0);   // the game's last word
            EXPECT_NE(dynamic_cast<SceneLogo*>(engine::Director::getInstance()->getRunningScene()), nullptr);
            // The logo is running but the manager has not entered a scene of its own yet, which
            // the index -1 shows.
            EXPECT_EQ(ASceneManager::sharedManager()->getCurrentIndex(), -1);
            // A fresh install: both volumes restored to 0.8 before the sounds are prepared.
            EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.8f);
            EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.8f);
            EXPECT_TRUE(journal.contains("onPrepareSounds"));
        }
        // The application's end deletes its scene table once; the manager no longer holds it.
        EXPECT_EQ(tableDeletions, 1);
        // If the manager still held the table, this reset could delete it a second time; the count
        // has to stay at 1.
        ASceneManager::sharedManager()->reset();
        EXPECT_EQ(tableDeletions, 1);
    }
}

} // namespace
} // namespace appframe
