/*
 * Checks where the parts of a stage stand: their depth, their distance from the edges of the
 * content area or the visible rectangle, and the banners at the centre. Stages are built directly
 * on explicit frames instead of through buildStage, so two with different areas can share one
 * scene and be compared. runScene comes first, because stageOn adds the stage to the running
 * scene. The last test covers a room whose initialisation fails.
 */
#include <gtest/gtest.h>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "game/stage/MyScoreLayer.h"
#include "game/stage/MyTimeLayer.h"
#include "tests/game/stage_support.h"

namespace {

class StageScreen : public StageFixture {
protected:
    // A stage on an explicit content area and visible rectangle, in the running scene (which takes
    // it down with the scene).
    MyAbstractStageLayer* stageOn(const engine::Point& origin, const engine::Size& size,
                                  const engine::Point& visibleOrigin, const engine::Size& visibleSize)
    {
        MyAbstractStageLayer* built =
            MyAbstractStageLayer::create(StageFrame{scene, origin, size, visibleOrigin, visibleSize});
        scene->addChild(built);
        return built;
    }
};

TEST_F(StageScreen, ChildrenSitAtTheirDepths)
{
    runScene();
    MyAbstractStageLayer* room = stageOn({0, 0}, {720, 910}, {0, 0}, {720, 960});
    struct Case {
        const engine::Node* node;
        int z;
    };
    // The lamps sit in a batch and the pause button in a menu, so for them it is the parent that
    // is a child of the room and carries the depth.
    const Case cases[] = {
        {room->getBackground(), -1},     {room->getRoomLights()[0]->getParent(), 1},
        {room->getBreakerButton(), 2},   {room->getDarkLayer(), 3},
        {room->getJewelLayer(), 4},      {room->getHudLayer(), 5},
        {room->getTapHereLabel(), 11},   {room->getPauseItem()->getParent(), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "the node expected at z " << c.z);
        EXPECT_EQ(c.node->getParent(), static_cast<const engine::Node*>(room));
        EXPECT_EQ(c.node->getZOrder(), c.z);
    }
    EXPECT_EQ(room->getCellBackground()->getParent(), room->getDarkLayer());
    EXPECT_EQ(room->getCellBackground()->getBoundingBox(), engine::Rect(110, 108, 500, 600));
    EXPECT_FALSE(room->getCellBackground()->isVisible()) << "rooms decide whether the guide shows";
    // The background fills the visible height of 960, not just the 910 of the content area.
    EXPECT_EQ(room->getBackground()->getBoundingBox(), engine::Rect(0, 0, 720, 960));
    EXPECT_FALSE(room->getDarkLayer()->isVisible());
    EXPECT_FALSE(room->getHudLayer()->isVisible());
    EXPECT_TRUE(room->getScoreLayer()->isVisible()) << "until the first initialize";
    EXPECT_EQ(room->getJewelCountLabel()->getString(), "00/00");
}

TEST_F(StageScreen, LampsAndClockFollowTheContentTopWhileTheBottomRowStays)
{
    runScene();
    MyAbstractStageLayer* low = stageOn({0, 0}, {720, 910}, {0, 0}, {720, 960});
    // The two stages differ only in content height, 910 against 960, so whatever hangs from the
    // top must be 50 apart and whatever stands at the bottom must match.
    MyAbstractStageLayer* high = stageOn({0, 0}, {720, 960}, {0, 0}, {720, 960});

    // Lamps 260 × 300: the upper ones 53 below the top, the lower ones 645 below it.
    EXPECT_EQ(low->getRoomLights()[0]->getPosition(), engine::Point(21 + 130, 910 - 53 - 150));
    // Positions are centres, so half the lamp's size is part of each sum: the upper lamps come to
    // y 910 - 53 - 150 = 707 and the lower ones to 910 - 645 - 150 = 115.
    EXPECT_EQ(low->getRoomLights()[1]->getPosition(), engine::Point(720 - 21 - 130, 910 - 53 - 150));
    EXPECT_EQ(low->getRoomLights()[2]->getPosition(), engine::Point(21 + 130, 910 - 645 - 150));
    EXPECT_TRUE(low->getRoomLights()[1]->isFlipX());
    EXPECT_TRUE(low->getRoomLights()[2]->isFlipY());
    EXPECT_TRUE(low->getRoomLights()[3]->isFlipX() && low->getRoomLights()[3]->isFlipY());
    for (int lamp = 0; lamp < 4; ++lamp)
        EXPECT_FLOAT_EQ(high->getRoomLights()[lamp]->getPositionY() - low->getRoomLights()[lamp]->getPositionY(), 50);

    const engine::Size clock = low->getTimeLayer()->getContentSize();
    EXPECT_EQ(low->getTimeLayer()->getPosition(), engine::Point((720 - clock.width) / 2, 910 - 21 - clock.height));
    EXPECT_FLOAT_EQ(high->getTimeLayer()->getPositionY() - low->getTimeLayer()->getPositionY(), 50);

    EXPECT_EQ(low->getBreakerButton()->getPosition(), engine::Point(360, 48));
    EXPECT_EQ(high->getBreakerButton()->getPosition(), low->getBreakerButton()->getPosition());
    // Three lamps of 60 and two gaps of 19 make 218, so the centred bar begins at x (720 - 218) /
    // 2 = 251.
    const float barWidth = 3 * 60 + 2 * 19;
    EXPECT_EQ(low->getPatlite()->getPosition(), engine::Point((720 - barWidth) / 2, 12));
    EXPECT_EQ(high->getPatlite()->getPosition(), low->getPatlite()->getPosition());
    EXPECT_EQ(high->getTapHereLabel()->getPositionY(), low->getTapHereLabel()->getPositionY());
}

TEST_F(StageScreen, ThePauseButtonFollowsTheVisibleRightEdge)
{
    runScene();
    MyAbstractStageLayer* wide = stageOn({0, 0}, {720, 910}, {0, 0}, {720, 960});
    MyAbstractStageLayer* narrow = stageOn({90, 0}, {540, 910}, {90, 0}, {540, 960});
    // The right edges are at 720 and 90 + 540 = 630, which puts the button's centre at x 678 and
    // 588.
    EXPECT_EQ(wide->getPauseItem()->getPosition(), engine::Point(720 - 10 - 32, 910 - 10 - 32));
    EXPECT_EQ(narrow->getPauseItem()->getPosition(), engine::Point(90 + 540 - 10 - 32, 910 - 10 - 32));
    EXPECT_EQ(narrow->getTapHereLabel()->getPositionX(), 90 + 333 + 80) << "the hint follows the content's left";
}

TEST_F(StageScreen, TheRoomNumberHasTwoDigits)
{
    runScene(3);
    MyAbstractStageLayer* room = stageOn({0, 0}, {720, 910}, {0, 0}, {720, 960});
    // A number below ten is padded with a zero. Each digit is 14 wide, so the label spans x 78 to
    // 106.
    EXPECT_EQ(room->getRoomNumberLabel()->getString(), "03");
    // Its left edge is 12 + the caption's width from the content's left, its bottom at 13.
    EXPECT_EQ(room->getRoomNumberLabel()->getBoundingBox(), engine::Rect(12 + 66, 13, 2 * 14, 20));
}

TEST_F(StageScreen, EveryBannerAppearsAtTheCentreOfTheContent)
{
    runScene();
    // The content starts 20 above the visible bottom, so its centre is at y 460 while the visible
    // one is at 480; a banner centred on the wrong rectangle would be noticed.
    MyAbstractStageLayer* room = stageOn({90, 20}, {540, 880}, {90, 0}, {540, 960});
    const engine::Point centre(360, 20 + 440);
    EXPECT_EQ(room->getMissionStartPosition(), centre);
    EXPECT_EQ(room->getMissionStartLabel()->getPosition(), centre);
    EXPECT_EQ(room->getTimeOverLabel()->getPosition(), centre);
    EXPECT_EQ(room->getCaughtInTrapLabel()->getPosition(), centre);
    EXPECT_EQ(room->getMissionCompleteLabel()->getPosition(), centre);
}

// A room whose own part of the initialisation fails after the stage was built.
class FailingRoom : public MyAbstractStageLayer {
public:
    static FailingRoom* create(const StageFrame& frame) { return createStage<FailingRoom>(frame); }
    // The base initialisation runs in full before the false is reached, so whatever it built or
    // registered has to be undone when create gives up.
    bool init(const StageFrame& frame) override { return MyAbstractStageLayer::init(frame) && false; }
};

TEST_F(StageScreen, ARoomThatFailsToBuildIsGoneAndNothingRefersToIt)
{
    runScene();
    // A failed create must hand back null and leave nothing behind that the frames stepped below
    // would still call.
    EXPECT_EQ(FailingRoom::create(StageFrame{scene, {0, 0}, {720, 910}, {0, 0}, {720, 960}}), nullptr);
    step(3);   // the sanitizers report any use of the destroyed room
}

} // namespace
