/*
 * Checks how the 720 × 960 design area is laid over frames of other shapes. The fixture starts
 * with the frame size of the current FrameCase, and both parameterised tests run on each case,
 * comparing scale, visible area and point conversion with numbers worked out beforehand. The last
 * test does without the fixture, to see the director before a design size is set.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Expected results for one frame: visible and origin are in design points, frame is in pixels.
struct FrameCase {
    const char* name;
    Size frame;
    float scale;
    Size visible;
    Point origin;
};

class ViewGeometry : public EngineFixture, public ::testing::WithParamInterface<FrameCase> {
protected:
    // Lets the fixture start with the case's frame, so no test has to resize it.
    Size initialFrameSize() const override { return GetParam().frame; }
};

} // namespace

// The design area 720 × 960 fills the frame, keeping its aspect ratio; what does not fit is cropped
// evenly on both sides.
TEST_P(ViewGeometry, FillsTheFrameAndCropsTheOverflow)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(director()->getFrameSize(), c.frame);
    EXPECT_EQ(director()->getWinSize(), Size(720, 960));
    // Filling takes the larger ratio. For 1080 × 1920 these are 1.5 and 2, so the scale is 2, the
    // visible width 1080 / 2 = 540, and the left edge (720 - 540) / 2 = 90.
    EXPECT_NEAR(director()->getScaleX(), c.scale, 1e-4);
    EXPECT_NEAR(director()->getScaleY(), c.scale, 1e-4);
    EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 0.01);
    EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 0.01);
    EXPECT_NEAR(director()->getVisibleOrigin().x, c.origin.x, 0.01);
    EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 0.01);
}

// The frame's top left pixel is the visible area's top left corner, its bottom right the opposite one.
TEST_P(ViewGeometry, FramePixelsMapOntoTheVisibleArea)
{
    const FrameCase& c = GetParam();
    const Point topLeft = director()->convertFramePixelToDesign(Point(0, 0));
    const Point bottomRight = director()->convertFramePixelToDesign(Point(c.frame.width, c.frame.height));
    EXPECT_NEAR(topLeft.x, c.origin.x, 0.01);
    // Pixel y grows downwards and design y upwards, so pixel row 0 is the top of the visible area.
    EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 0.01);
    EXPECT_NEAR(bottomRight.x, c.origin.x + c.visible.width, 0.01);
    EXPECT_NEAR(bottomRight.y, c.origin.y, 0.01);

    const Point design(360, 480);
    const Point back = director()->convertFramePixelToDesign(director()->convertDesignToFramePixel(design));
    EXPECT_NEAR(back.x, design.x, 1e-3);
    EXPECT_NEAR(back.y, design.y, 1e-3);
}

// Landscape is the one case cropped above and below: 1920 / 720 = 2.6667 beats 1080 / 960, leaving
// 1080 / 2.6667 = 405 points of height from y 277.5.
INSTANTIATE_TEST_SUITE_P(
    Frames, ViewGeometry,
    ::testing::Values(FrameCase{"Design", Size(720, 960), 1, Size(720, 960), Point(0, 0)},
                      FrameCase{"FullHd", Size(1080, 1920), 2, Size(540, 960), Point(90, 0)},
                      FrameCase{"Xga", Size(768, 1024), 1 / 0.9375f, Size(720, 960), Point(0, 0)},
                      FrameCase{"Tall", Size(1080, 2340), 2.4375f, Size(443.077f, 960), Point(138.46f, 0)},
                      FrameCase{"Landscape", Size(1920, 1080), 2.6667f, Size(720, 405), Point(0, 277.5f)}),
    [](const ::testing::TestParamInfo<FrameCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(ViewGeometryBeforeDesign, WindowIsTheFrameUntilADesignIsSet)
{
    // Starts from a new director, free of any design size set by an earlier test.
    Director::purge();
    Director* director = Director::getInstance();
    director->setFrameSize(Size(800, 600));
    EXPECT_EQ(director->getWinSize(), Size(800, 600));
    EXPECT_EQ(director->getVisibleSize(), Size(800, 600));
    director->setDesignResolutionSize(Size(720, 960), ResolutionPolicy::ShowAll);
    EXPECT_EQ(director->getWinSize(), Size(720, 960));
    // Show-all takes the smaller ratio: 600 / 960 = 0.625 against 800 / 720 = 1.11.
    EXPECT_NEAR(director->getScaleX(), 0.625f, 1e-5) << "show-all fits the whole design";
    // The spare width is split evenly, so the centre of the frame is still the centre of the
    // design.
    const Point centre = director->convertFramePixelToDesign(Point(400, 300));
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    Director::purge();
}
