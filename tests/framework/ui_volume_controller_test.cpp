// The volume controller: its layout, its steps and limits, what it tells its listener, and the
// conversions between steps and the audio player's volumes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIVolumeController.h"
#include "framework/ui/IVolumeChangeEventListener.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/framework/ui_support.h"

namespace {

using engine::Point;
using engine::Size;

// The option layer's controller: real images, glyphs 27 × 42, at least 328 points wide.
const char* const kCaption = "image/option_label_music.png";
const char* const kUp = "image/option_volume_up.png";
const char* const kDown = "image/option_volume_down.png";
const char* const kNumbers = "image/option_number.png";
constexpr unsigned kGlyphWidth = 27;
constexpr unsigned kGlyphHeight = 42;
constexpr float kMinWidth = 328;

// One listener call: which of the two callbacks ran, for which controller, and the volume it was
// given.
struct Change {
    bool up;
    AUIVolumeController* controller;
    int volume;
    // Lets whole lists be compared with EXPECT_EQ. Controllers are compared by address, so the
    // listener must be handed the very object that changed.
    bool operator==(const Change& o) const { return up == o.up && controller == o.controller && volume == o.volume; }
};

class ListenerProbe : public IVolumeChangeEventListener {
public:
    // Both callbacks write to one list with a flag, which keeps the order between up and down
    // steps.
    void onChangeVolumeUp(AUIVolumeController* c, int v) override { changes.push_back({true, c, v}); }
    void onChangeVolumeDown(AUIVolumeController* c, int v) override { changes.push_back({false, c, v}); }
    std::vector<Change> changes;
};

class VolumeControllerTest : public EngineFixture {
protected:
    // Each button gets the same image for both of its image arguments, so a test that swaps in
    // another size changes the whole button.
    AUIVolumeController* makeController(int volume, const char* up = kUp, const char* down = kDown,
                                        float minWidth = kMinWidth)
    {
        return AUIVolumeController::create(kCaption, volume, up, up, down, down, kNumbers, kGlyphWidth,
                                           kGlyphHeight, minWidth);
    }

    ListenerProbe listener;
};

TEST_F(VolumeControllerTest, WithTheOptionLayerValuesTheControllerIs328WideAndItsRowAsHighAsTheButtons)
{
    AUIVolumeController* controller = makeController(8);
    ASSERT_NE(controller, nullptr);
    const Size caption = controller->getCaptionSprite()->getContentSize();
    const Size button = controller->getUpItem()->getContentSize();
    // The positions below are worked out from 100 by 80 buttons. Other artwork stops the test here
    // with a clear message, not with a row of wrong coordinates.
    ASSERT_EQ(button, Size(100, 80)) << "the option images this layout is stated for";
    // The caption's band is at least 53 high: a caption 40 high still gets 53, one 60 high gets
    // 60.
    const float captionBand = std::max(caption.height, 53.0f);
    const float row = 80;

    // The minimum width wins here, because two buttons and two digits need only 100 + 100 + 2 * 27
    // = 254.
    EXPECT_EQ(controller->getContentSize(), Size(328, captionBand + row));
    EXPECT_EQ(controller->getCaptionSprite()->getPosition(), Point(164, captionBand + row - caption.height / 2));
    // Down touches the left edge and Up the right one, each with its centre half a button in: x is
    // 50 and 278, and y is half the row.
    EXPECT_EQ(controller->getDownItem()->getPosition(), Point(50, 40));
    EXPECT_EQ(controller->getUpItem()->getPosition(), Point(328 - 50, 40));
    // The label is anchored at its lower right corner, so it grows to the left. Its right edge is
    // at 164 + 27 = 191: "10" covers 137 to 191, centred on 164, while "8" takes only the
    // right-hand cell.
    EXPECT_EQ(controller->getVolumeLabel()->getAnchorPoint(), Point(1, 0));
    EXPECT_EQ(controller->getVolumeLabel()->getPosition(), Point(164 + 27, (80 - 42) / 2.0f));
    EXPECT_EQ(controller->getVolumeLabel()->getString(), "8");
    EXPECT_EQ(controller->getVolume(), 8);
}

TEST_F(VolumeControllerTest, WideButtonsMakeTheControllerWiderThanTheMinimum)
{
    testsupport::TempDir dir;
    const std::string wide = uitest::writeImage(dir.file("wide.png"), 200, 90);
    AUIVolumeController* controller = makeController(3, wide.c_str(), wide.c_str());
    ASSERT_NE(controller, nullptr);
    // Both buttons plus room for two digits come to 454, more than the minimum of 328. Up then has
    // its centre at 354 and the label its right edge at 227 + 27 = 254.
    const float width = 200 + 200 + 2 * 27;
    EXPECT_EQ(controller->getContentSize().width, width);
    EXPECT_EQ(controller->getUpItem()->getPosition(), Point(width - 100, 45));
    EXPECT_EQ(controller->getVolumeLabel()->getPosition(), Point(width / 2 + 27, (90 - 42) / 2.0f));
}

TEST_F(VolumeControllerTest, ButtonsStepByOneAndTellTheListenerButNotBeyondTheLimits)
{
    AUIVolumeController* controller = makeController(10);
    controller->setVolumeChangeEventListener(&listener);

    // The handlers are called directly with a null sender, so they must work without looking at it
    // and without a scene.
    controller->onMenuUp(nullptr);
    EXPECT_EQ(controller->getVolume(), 10);
    EXPECT_TRUE(listener.changes.empty()) << "at 10 Up does nothing";

    controller->onMenuDown(nullptr);
    EXPECT_EQ(controller->getVolume(), 9);
    EXPECT_EQ(controller->getVolumeLabel()->getString(), "9");
    // The listener is told the new volume, 9, and not the size of the step.
    EXPECT_EQ(listener.changes, (std::vector<Change>{{false, controller, 9}}));

    ASSERT_TRUE(controller->setVolume(0));
    // Drops the step from 10 to 9, so that an empty list below speaks for the Down at 0 alone.
    listener.changes.clear();
    controller->onMenuDown(nullptr);
    EXPECT_EQ(controller->getVolume(), 0);
    EXPECT_TRUE(listener.changes.empty()) << "at 0 Down does nothing";
    controller->onMenuUp(nullptr);
    EXPECT_EQ(listener.changes, (std::vector<Change>{{true, controller, 1}}));
    EXPECT_EQ(controller->getVolumeLabel()->getString(), "1");

    // Without a listener the buttons still step, from 1 to 2, and the list keeps its single entry.
    controller->setVolumeChangeEventListener(nullptr);
    controller->onMenuUp(nullptr);
    EXPECT_EQ(controller->getVolume(), 2);
    EXPECT_EQ(listener.changes.size(), 1u);
}

TEST_F(VolumeControllerTest, TouchesOnTheButtonsReachTheController)
{
    engine::Scene* scene = runNewScene();
    AUIVolumeController* controller = makeController(5);
    controller->setVolumeChangeEventListener(&listener);
    // Item positions are relative to the controller, so adding its corner gives the scene points:
    // Up is at (474, 440) and Down at (246, 440) with 100 by 80 buttons. A corner away from the
    // origin shows that the offset is taken into account.
    const Point corner(196, 400);
    controller->setPosition(corner);
    scene->addChild(controller);

    tap(corner + controller->getUpItem()->getPosition());
    tap(corner + controller->getUpItem()->getPosition());
    tap(corner + controller->getDownItem()->getPosition());
    EXPECT_EQ(listener.changes,
              (std::vector<Change>{{true, controller, 6}, {true, controller, 7}, {false, controller, 6}}));
    EXPECT_EQ(controller->getVolumeLabel()->getString(), "6");
}

TEST_F(VolumeControllerTest, SetVolumeTakesZeroToTenWithoutTellingTheListener)
{
    AUIVolumeController* controller = makeController(4);
    controller->setVolumeChangeEventListener(&listener);
    // Values outside the range are refused and not clamped: volume and label both stay at 4.
    EXPECT_FALSE(controller->setVolume(11));
    EXPECT_FALSE(controller->setVolume(-1));
    EXPECT_EQ(controller->getVolume(), 4);
    EXPECT_EQ(controller->getVolumeLabel()->getString(), "4");
    EXPECT_TRUE(controller->setVolume(10));
    EXPECT_EQ(controller->getVolumeLabel()->getString(), "10");
    EXPECT_TRUE(controller->setVolume(0));
    EXPECT_EQ(controller->getVolumeLabel()->getString(), "0");
    // Neither the two accepted calls nor the two refused ones may reach the listener, unlike steps
    // made with the buttons.
    EXPECT_TRUE(listener.changes.empty());
}

TEST_F(VolumeControllerTest, CreateRefusesMissingImagesAndValuesOutOfRange)
{
    struct Case {
        const char* name;
        const char* caption;
        int volume;
        const char* up;
        unsigned glyphWidth, glyphHeight;
        float minWidth;
    };
    const Case cases[] = {
        {"no caption", nullptr, 5, kUp, 27, 42, 328},
        {"no up image", kCaption, 5, nullptr, 27, 42, 328},
        {"volume 11", kCaption, 11, kUp, 27, 42, 328},
        {"volume -1", kCaption, -1, kUp, 27, 42, 328},
        {"glyph width 0", kCaption, 5, kUp, 0, 42, 328},
        {"glyph height 0", kCaption, 5, kUp, 27, 0, 328},
        {"minimum width 0", kCaption, 5, kUp, 27, 42, 0},
        {"negative minimum width", kCaption, 5, kUp, 27, 42, -5},
    };
    // Each row spoils one argument and keeps the rest valid, so a refusal points to that argument.
    // The second up image is fixed to kUp, which leaves only the first one missing in the "no up
    // image" row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AUIVolumeController::create(c.caption, c.volume, c.up, kUp, kDown, kDown, kNumbers, c.glyphWidth,
                                              c.glyphHeight, c.minWidth),
                  nullptr);
    }
    // The table keeps the down images fixed, so a missing one is tried here.
    EXPECT_EQ(AUIVolumeController::create(kCaption, 5, kUp, kUp, kDown, nullptr, kNumbers, 27, 42, 328), nullptr);
}

// Step k is k / 10 in the audio player, and the player's k / 10 reads back as step k.
TEST_F(VolumeControllerTest, StepsAndPlayerVolumesConvertExactlyBothWays)
{
    AUIVolumeController* controller = makeController(0);
    for (int k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(controller->setVolume(k));
        const float asPlayerVolume = controller->getVolumeInAudioPlayer();
        // Exact equality is intended: step 7 must give the very float that 7 / 10.0f gives.
        EXPECT_EQ(asPlayerVolume, static_cast<float>(k) / 10.0f);
        audio().setBackgroundMusicVolume(asPlayerVolume);
        audio().setEffectsVolume(asPlayerVolume);
        // Plain truncation could lose a step here: 0.7f is slightly below 0.7, and ten times it in
        // double precision is about 6.9999999, which would become 6. The answer must still be 7.
        EXPECT_EQ(AUIVolumeController::getMusicVolume(), k);
        EXPECT_EQ(AUIVolumeController::getSeVolume(), k);
    }
}

// A player that reports whatever it was given, so the controller's own limits are what is tested.
class UnclampedPlayer : public engine::RecordingAudioEngine {
public:
    float getBackgroundMusicVolume() const override { return music; }
    void setBackgroundMusicVolume(float v) override { music = v; }
    float getEffectsVolume() const override { return effects; }
    void setEffectsVolume(float v) override { effects = v; }
    float music = 1, effects = 1;
};

TEST_F(VolumeControllerTest, PlayerVolumesAreTruncatedAndLimitedToZeroToTen)
{
    auto player = std::make_unique<UnclampedPlayer>();
    // Taken before the move, which leaves player empty. The audio engine owns the object from then
    // on, and raw only reaches into it.
    UnclampedPlayer* raw = player.get();
    engine::AudioEngine::setInstance(std::move(player));
    struct Case {
        float volume;
        int step;
    };
    // The fraction is cut off and not rounded, so 0.79 gives 7 and 0.05 gives 0. The limits then
    // turn 13 into 10 and -2 into 0.
    for (const Case& c : {Case{0.7f, 7}, Case{0.79f, 7}, Case{1.3f, 10}, Case{-0.2f, 0}, Case{0.05f, 0}}) {
        SCOPED_TRACE(c.volume);
        raw->music = c.volume;
        // Music and effects are separate values with separate readers, so both are set for each
        // case.
        raw->effects = c.volume;
        EXPECT_EQ(AUIVolumeController::getMusicVolume(), c.step);
        EXPECT_EQ(AUIVolumeController::getSeVolume(), c.step);
    }
}

} // namespace
