// A host dialog as the player sees it, drawn by the software renderer: the button Enter presses is
// the bright one with the ring all round it, the other is plain and unringed, and the keys move both.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/scene/Scene.h"
#include "engine/sdl_offscreen_fixture.h"
#include "platform/shell/HostDialogLayer.h"
#include "platform/shell/HostOverlay.h"
#include "platform/shell/keyboard/RingOutline.h"

namespace {

// A screenshot as rows of four-byte pixels: in a 360 wide image, pixel (10, 2) starts at byte (2 *
// 360 + 10) * 4 = 2920. Points beyond the edge are clamped to the nearest edge pixel, so the image
// must hold at least one pixel.
struct Frame {
    engine::DecodedImage image;
    const std::uint8_t* at(const engine::Point& pixel) const
    {
        const int x = std::clamp(static_cast<int>(pixel.x), 0, image.width - 1);
        const int y = std::clamp(static_cast<int>(pixel.y), 0, image.height - 1);
        return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    }
};

// Each colour channel may be off by up to 12, so a slight difference in the drawn colour still
// counts as the ring; alpha is not looked at.
bool isRing(const std::uint8_t* pixel)
{
    const engine::ColorRGBA8& ring = shell::RingOutline::kColour;
    return std::abs(pixel[0] - ring.r) <= 12 && std::abs(pixel[1] - ring.g) <= 12 && std::abs(pixel[2] - ring.b) <= 12;
}

// An unweighted sum from 0 to 765, good only for comparing two pixels.
int brightness(const std::uint8_t* pixel)
{
    return pixel[0] + pixel[1] + pixel[2];
}

class HostDialogPicture : public SdlOffscreenFixture, public ::testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override
    {
        bootAt(GetParam());
        director->runWithScene(engine::Scene::create());
        director->mainLoop();
    }

    void TearDown() override
    {
        // The overlay is a member and outlives this call, so it lets go of its dialog here, before
        // the base fixture tears down.
        overlay.clear();
        SdlOffscreenFixture::TearDown();
    }

    Frame draw()
    {
        // A loop has to run first, or the screenshot would miss a highlight moved since the last
        // frame.
        director->mainLoop();
        const std::string path = temp.path() + "dialog.png";
        Frame frame;
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(backend->saveScreenshot(path));
        const auto bytes = engine::FileUtils::getInstance()->readFile(path);
        EXPECT_TRUE(bytes && engine::decodeImage(*bytes, frame.image));
        return frame;
    }

    // The middle of each side of the ring's band around a button, in frame pixels.
    std::vector<engine::Point> ringBand(int button) const
    {
        const engine::Rect box = overlay.dialogLayer()->buttonRect(button);
        // The gap plus half the stroke reaches the middle of the band, which leaves room for
        // rounding to whole pixels on either side.
        const float out = shell::RingOutline::kGap + shell::RingOutline::kWidth / 2;
        return {pixelOf({box.getMidX(), box.getMaxY() + out}), pixelOf({box.getMidX(), box.getMinY() - out}),
                pixelOf({box.getMinX() - out, box.getMidY()}), pixelOf({box.getMaxX() + out, box.getMidY()})};
    }

    // The face of a button, beside its label.
    engine::Point face(int button) const
    {
        const engine::Rect box = overlay.dialogLayer()->buttonRect(button);
        return pixelOf({box.getMinX() + 8, box.getMinY() + 8});
    }

    void expectHighlighted(const Frame& frame, int chosen)
    {
        // Buttons count from 1, so this swaps 1 and 2; it holds only for a dialog of two buttons.
        const int other = 3 - chosen;
        for (const engine::Point& pixel : ringBand(chosen))
            EXPECT_TRUE(isRing(frame.at(pixel))) << "no ring round button " << chosen << " at " << pixel.x << ","
                                                 << pixel.y;
        for (const engine::Point& pixel : ringBand(other))
            EXPECT_FALSE(isRing(frame.at(pixel))) << "a ring round button " << other;
        // Bright against plain: well apart, not a shade lighter.
        const std::uint8_t* bright = frame.at(face(chosen));
        const std::uint8_t* plain = frame.at(face(other));
        // With a plain face summing to 300, the bright one must reach at least 401.
        EXPECT_GT(brightness(bright), brightness(plain) + 100)
            << int(bright[0]) << "," << int(bright[1]) << "," << int(bright[2]) << " against " << int(plain[0]) << ","
            << int(plain[1]) << "," << int(plain[2]);
        EXPECT_EQ(overlay.dialogLayer()->highlighted(), chosen);
    }

    shell::HostDialog question(int highlighted)
    {
        shell::HostDialog dialog;
        dialog.title = "Quit";
        dialog.message = "Leave Quibo the Phantom Thief?";
        dialog.buttons = {"Quit", "Cancel"};
        // Counts from 1 like the answers: 1 is Quit, 2 is Cancel.
        dialog.highlighted = highlighted;
        dialog.answer = [this](int result) { answers.push_back(result); };
        return dialog;
    }

    shell::HostOverlay overlay;
    std::vector<int> answers;
};

} // namespace

TEST_P(HostDialogPicture, TheButtonEnterPressesIsBrightAndRinged)
{
    overlay.showDialog(question(2));
    expectHighlighted(draw(), 2);   // the question to quit opens on Cancel
    // Button 1 lies to the right of button 2, so a step of 1 leads from 2 to 1, and -1 below leads
    // back.
    overlay.moveHighlight(1);
    expectHighlighted(draw(), 1);
    // Answers with the button highlighted now, not the one the dialog opened on, and closes it so
    // that the next question can open.
    overlay.pickDefault();
    EXPECT_EQ(answers, (std::vector<int>{1}));

    overlay.showDialog(question(1));
    expectHighlighted(draw(), 1);
    overlay.moveHighlight(-1);
    expectHighlighted(draw(), 2);
}

// The width alone names each run, so two sizes of the same width would clash.
INSTANTIATE_TEST_SUITE_P(FrameSizes, HostDialogPicture,
                         ::testing::Values(engine::Size(360, 480), engine::Size(540, 720)),
                         [](const auto& frame) { return std::to_string(static_cast<int>(frame.param.width)); });
