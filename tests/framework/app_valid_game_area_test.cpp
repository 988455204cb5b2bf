/*
 * Checks how much of the game screen is left to a scene after the banners it uses and the status
 * bar. Bars at the top only shorten the area, while a bottom banner also raises its origin, since
 * y grows upwards. The background keeps the full design size in each case.
 */
#include <gtest/gtest.h>

#include "app_frame_fixture.h"

namespace appframe {
namespace {

using AppValidGameAreaTest = AppFrameTest;

// A 540 × 960 game screen at (90, 0) with a y screen scale of 0.5: a banner of 100 pixels is 50
// design points, a status bar of 20 pixels is 10.
TEST_F(AppValidGameAreaTest, LeavesRoomForTheBannersTheSceneUses)
{
    struct Case {
        const char* name;
        bool useTop, useBottom;
        float statusBarPixels;
        engine::Size size;
        engine::Point origin;
    };
    // The last row takes 50 + 50 + 10 = 110 points from 960 and leaves 850, yet the origin rises
    // by only the 50 of the bottom banner.
    const Case cases[] = {
        {"top banner", true, false, 0, {540, 910}, {90, 0}},
        {"bottom banner", false, true, 0, {540, 910}, {90, 50}},
        {"no banner", false, false, 0, {540, 960}, {90, 0}},
        {"both banners and a status bar", true, true, 20, {540, 850}, {90, 50}},
    };
    AppSetting* setting = AppSetting::sharedSetting();
    ASSERT_TRUE(setting->setScreenScale(0.5f, 0.5f));
    ASSERT_TRUE(setting->setAdBannerHeight(100));
    setting->setGameScreenOrigin(engine::Point(90, 0));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setting->setStatusBarHeight(c.statusBarPixels));
        SceneRecipe recipe;
        recipe.useTop = c.useTop;
        recipe.useBottom = c.useBottom;
        TestScene* scene = TestScene::create(0, recipe, &journal);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getValidGameContentSize(), c.size);
        EXPECT_EQ(scene->getValidGameContentOrigin(), c.origin);
        EXPECT_EQ(scene->getBackgroundContentSize(), engine::Size(720, 960));
    }
}

} // namespace
} // namespace appframe
