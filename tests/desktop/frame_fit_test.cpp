// The frame the game gets inside the surface asked for: untouched from 9:16 to 3:4, with black bars
// beyond, so the board and the buttons are never cut off.

#include <gtest/gtest.h>

#include "platform/shell/FrameFit.h"

TEST(FrameFit, KeepsTheGameBetweenNineBySixteenAndThreeByFour)
{
    struct Case {
        int width, height;
        int frameWidth, frameHeight, offsetX, offsetY;
    };
    const Case cases[] = {
        {540, 720, 540, 720, 0, 0},         // the window's default, 3:4
        {720, 960, 720, 960, 0, 0},
        {1080, 1920, 1080, 1920, 0, 0},     // 9:16
        {768, 1024, 768, 1024, 0, 0},
        {1080, 2340, 1080, 1920, 0, 210},   // taller than 9:16: bars above and below
        {1920, 1080, 810, 1080, 555, 0},    // landscape: bars left and right
        {1000, 1000, 750, 1000, 125, 0},
        {1, 8192, 1, 2, 0, 4095},
    };
    for (const Case& c : cases) {
        const shell::FrameFit fit = shell::fitGameFrame(c.width, c.height);
        EXPECT_EQ(fit.frameWidth, c.frameWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fit.frameHeight, c.frameHeight) << c.width << "x" << c.height;
        EXPECT_EQ(fit.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_EQ(fit.offsetY, c.offsetY) << c.width << "x" << c.height;
        EXPECT_EQ(fit.hasBars(), c.width != c.frameWidth || c.height != c.frameHeight);
    }
}
