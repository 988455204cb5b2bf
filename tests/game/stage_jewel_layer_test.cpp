/*
 * Checks the jewel layer of a stage: which cell, tag and batch the jewels and traps get, how
 * random deals draw colours, how fades treat taken jewels and what a re-deal leaves behind. The
 * tests build a room through the fixture, with a callback that places the pieces, and read the
 * layer back through its getters. Positions follow one grid in which column c and row r are
 * centred at (160 + 100c, 158 + 100r). Deals are repeatable because the shared generator is
 * reseeded before each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/trap/MyCamaraSprite.h"
#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyMovingLaserHorizontalSprite.h"
#include "game/trap/MyMovingLaserVerticalSprite.h"
#include "tests/game/stage_support.h"

namespace {

using JewelFunction = MyJewelLayer::JewelFunction;

class StageJewelLayer : public StageFixture {
protected:
    // Looks the layer up through the stage on each call, so buildStage must have run first.
    MyJewelLayer& jewels() { return *stage->getJewelLayer(); }
};

TEST_F(StageJewelLayer, EachColourHasItsTagAndOneSharedBatch)
{
    // With no room callback the board starts empty, so the five batches and ten jewels counted at
    // the end come from the loop alone.
    buildStage(nullptr);
    struct Case {
        JewelFunction add;
        int tag;
    };
    const Case cases[] = {
        {&MyJewelLayer::addJewelCyan, 3},   {&MyJewelLayer::addJewelGreen, 1}, {&MyJewelLayer::addJewelPurple, 4},
        {&MyJewelLayer::addJewelRed, 2},    {&MyJewelLayer::addJewelYellow, 5},
    };
    int column = 0;
    // Each colour fills rows 0 and 1 of its own column; the first red, in column 3, stands at (160
    // + 300, 158) = (460, 158).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag);
        ASSERT_TRUE(jewels().addJewel(c.add, column, 0));
        ASSERT_TRUE(jewels().addJewel(c.add, column, 1));
        engine::Sprite* first = jewels().getJewel(column, 0);
        engine::Sprite* second = jewels().getJewel(column, 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getTag(), c.tag);
        EXPECT_EQ(first->getPosition(), engine::Point(160 + 100 * column, 158));
        EXPECT_EQ(first->getParent(), second->getParent()) << "one batch per colour";
        EXPECT_EQ(first->getParent()->getParent(), jewels().getJewelHolder());
        ++column;
    }
    EXPECT_EQ(jewels().getJewelHolder()->getChildrenCount(), 5u);
    EXPECT_EQ(jewels().getCellManager().getObjectSize(), 10);
    EXPECT_EQ(jewels().getJewelSprites().size(), 10u);
}

TEST_F(StageJewelLayer, AnOccupiedCellRefusesASecondJewel)
{
    buildStage([](MyJewelLayer& room) { room.addJewelGreen(2, 1); });
    engine::Sprite* green = jewels().getJewel(2, 1);
    // A cell holds one jewel: the red is turned down and the sprite list and cell manager stay as
    // they were. A null function and a null sprite are refused too, even for the free cell (3, 1).
    EXPECT_FALSE(jewels().addJewelRed(2, 1));
    EXPECT_EQ(jewels().getJewel(2, 1), green);
    EXPECT_EQ(jewels().getJewelSprites().size(), 1u);
    EXPECT_EQ(jewels().getCellManager().getObjectSize(), 1);
    EXPECT_FALSE(jewels().addJewel(nullptr, 3, 1));
    EXPECT_FALSE(jewels().addJewel(3, 1, static_cast<engine::Sprite*>(nullptr)));
}

TEST_F(StageJewelLayer, JewelsOffTheBoardAreNotFound)
{
    buildStage([](MyJewelLayer& room) { room.addJewelGreen(4, 5); });
    EXPECT_NE(jewels().getJewel(4, 5), nullptr);
    // Columns run from 0 to 4 and rows from 0 to 5, so (4, 5) above is the far corner and these
    // four lie one step beyond each edge.
    const MyTablePosition outside[] = {{5, 0}, {0, 6}, {-1, 0}, {0, -1}};
    for (const MyTablePosition& p : outside)
        EXPECT_EQ(jewels().getJewel(p.column, p.row), nullptr) << p.column << "," << p.row;
}

// The colours a deal gives, replayed from the same seed by the rule: pick r mod pool size, remove it.
std::vector<JewelFunction> expectedDeal(const std::vector<JewelFunction>& all, int count, std::uint32_t seed)
{
    engine::init_genrand(seed);
    std::vector<JewelFunction> pool = all;
    std::vector<JewelFunction> dealt;
    // An emptied pool ends the loop before the modulo below could divide by zero, so 7 requested
    // from five colours yields five. A count of 0 or -3 never enters it.
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const std::uint32_t r = static_cast<std::uint32_t>(engine::genrand_int31()) % pool.size();
        dealt.push_back(pool[r]);
        // Erasing keeps the remaining order, which later indexes depend on. From cyan, green,
        // purple, red, yellow, a remainder of 1 takes green, and another 1 then takes purple.
        pool.erase(pool.begin() + r);
    }
    return dealt;
}

TEST_F(StageJewelLayer, DealingDrawsOneNumberPerColourAndNeverMoreThanFive)
{
    buildStage(nullptr);
    const std::vector<JewelFunction>& all = jewels().getJewelFunctions();
    ASSERT_EQ(all, (std::vector<JewelFunction>{&MyJewelLayer::addJewelCyan, &MyJewelLayer::addJewelGreen,
                                               &MyJewelLayer::addJewelPurple, &MyJewelLayer::addJewelRed,
                                               &MyJewelLayer::addJewelYellow}));
    struct Case {
        int count;
        std::size_t dealt;
    };
    const Case cases[] = {{0, 0}, {-3, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 5}, {7, 5}};
    for (const Case& c : cases) {
        const std::vector<JewelFunction> expected = expectedDeal(all, c.count, 77);
        // expectedDeal has used up numbers from the same generator, so it is rewound and the draw
        // counter cleared before the layer deals.
        engine::init_genrand(77);
        engine::resetGenrandDrawCount();
        // The vector starts with a stale red, so a count of 0 or -3 gives an empty result only if
        // the layer discards earlier contents.
        std::vector<JewelFunction> out{&MyJewelLayer::addJewelRed};
        jewels().getJewelFunctionArrayAtRandom(c.count, out);
        EXPECT_EQ(engine::genrandDrawCount(), c.dealt) << c.count;
        EXPECT_EQ(out.size(), c.dealt) << c.count;
        EXPECT_EQ(out, expected) << c.count;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t k = i + 1; k < out.size(); ++k)
                EXPECT_NE(out[i], out[k]) << "colours are distinct";
    }

    // Peeks at the first number for seed 5, then rewinds by reseeding, so the single pick must
    // land on that number modulo 5 with exactly one draw.
    engine::init_genrand(5);
    const std::uint32_t r = static_cast<std::uint32_t>(engine::genrand_int31());
    engine::init_genrand(5);
    engine::resetGenrandDrawCount();
    EXPECT_EQ(jewels().getJewelFunctionAtRandom(), all[r % 5]);
    EXPECT_EQ(engine::genrandDrawCount(), 1u);
}

TEST_F(StageJewelLayer, ZeroSecondFadesChangeNothing)
{
    buildStage([](MyJewelLayer& room) {
        room.addJewelGreen(1, 1);
        room.addInfraredLaserVertical(3);
    });
    // A duration of zero or less must start no action at all, or the five frames below could leave
    // a changed opacity behind.
    jewels().allFadeOut(0);
    jewels().allFadeInAtExist(0);
    jewels().allFadeOut(-1);
    step(5);
    EXPECT_EQ(jewels().getJewel(1, 1)->getOpacity(), 255);
    EXPECT_EQ(MyTrapProtocol::toNode(jewels().getTrapList()[0])->getOpacity(), 255);
    EXPECT_EQ(jewels().getJewel(1, 1)->getNumberOfRunningActions(), 0u);
}

TEST_F(StageJewelLayer, FadingInAtTheEndShowsOnlyWhatWasLeft)
{
    buildStage([](MyJewelLayer& room) {
        room.addJewelGreen(1, 1);
        room.addJewelRed(3, 4);
        room.addGuardRobot(0, 5)->addAction(MyGuardRobot::Action());
    });
    jewels().allFadeOut(1.0f);
    stepSeconds(1.1f);
    engine::Node* robot = MyTrapProtocol::toNode(jewels().getTrapList()[0]);
    EXPECT_EQ(jewels().getJewel(1, 1)->getOpacity(), 0);
    EXPECT_EQ(robot->getOpacity(), 0);
    EXPECT_EQ(static_cast<MyGuardRobot*>(robot)->getCurrentSprite()->getDisplayedOpacity(), 0)
        << "the robot's picture fades with it";

    // Touching the cell manager directly marks (3, 4) as taken without going through the stage.
    // The sprite stays in the layer, so getJewel still finds it and its opacity can be read.
    MyTablePosition taken;
    jewels().getCellManager().touch(cell(3, 4), taken);
    jewels().allFadeInAtExist(0.5f);
    stepSeconds(0.6f);
    EXPECT_EQ(jewels().getJewel(1, 1)->getOpacity(), 255);
    EXPECT_EQ(jewels().getJewel(3, 4)->getOpacity(), 0) << "a taken jewel stays hidden";
    EXPECT_EQ(robot->getOpacity(), 255);
}

TEST_F(StageJewelLayer, TrapsArePlacedOnTheBoardInTheOrderAdded)
{
    MyMovingLaserVerticalSprite* moving = nullptr;
    MyMovingLaserHorizontalSprite* sideways = nullptr;
    MyCamaraSprite* camera = nullptr;
    MyGuardRobot* robot = nullptr;
    buildStage([&](MyJewelLayer& room) {
        room.addInfraredLaserVertical(1);
        moving = room.addMovingInfraredLaserVertical(4);
        room.addInfraredLaserHorizontal(2);
        sideways = room.addMovingInfraredLaserHorizontal(5);
        camera = room.addCamera(2, 3);
        robot = room.addGuardRobot(0, 1);
    });
    const std::vector<MyTrapProtocol*>& traps = jewels().getTrapList();
    ASSERT_EQ(traps.size(), 6u);
    EXPECT_EQ(traps[1], moving);
    EXPECT_EQ(traps[3], sideways);
    EXPECT_EQ(traps[4], camera);
    EXPECT_EQ(traps[5], robot);

    const int tags[] = {6, 6, 6, 6, 7, 7};
    for (std::size_t i = 0; i < traps.size(); ++i)
        EXPECT_EQ(MyTrapProtocol::toNode(traps[i])->getTag(), tags[i]) << i;

    engine::Node* fixed = MyTrapProtocol::toNode(traps[0]);
    // A vertical beam takes x from its column, 160 + 100 = 260, and y from the middle of the
    // board, 108 + 600 / 2 = 408. A horizontal beam takes y from its row, 158 + 200 = 358, and x
    // from the middle, 110 + 500 / 2 = 360.
    EXPECT_EQ(fixed->getPosition(), engine::Point(260, 408));
    EXPECT_EQ(fixed->getParent(), moving->getParent()) << "fixed and moving vertical beams share one batch";
    EXPECT_EQ(MyTrapProtocol::toNode(traps[2])->getPosition(), engine::Point(360, 358));
    EXPECT_EQ(MyTrapProtocol::toNode(traps[2])->getParent(), sideways->getParent());
    EXPECT_EQ(moving->getPosition(), engine::Point(560, 408)) << "resting in column 4 before its script";
    EXPECT_EQ(sideways->getPosition(), engine::Point(360, 658));

    // The anchor is 50 above the picture's bottom, so the camera stands on the lower edge of its
    // cell: 458 - 50 = 408, where row 3 begins.
    EXPECT_EQ(camera->getPosition(), engine::Point(360, 458)) << "the anchor, not the centre, on the cell";
    EXPECT_FLOAT_EQ(camera->getAnchorPoint().y, 50.0f / 300);
    EXPECT_FLOAT_EQ(camera->getBoundingBox().getMinY(), 408);
    EXPECT_EQ(robot->getParent(), jewels().getTrapHolder());
    EXPECT_EQ(robot->getPosition(), engine::Point(160, 258));
    EXPECT_EQ(robot->getBoundingBox(), engine::Rect(110, 208, 100, 100));

    engine::Point resting;
    jewels().getMovingInfraredLaserPositionVertical(3, resting);
    EXPECT_EQ(resting, engine::Point(460, 408));
    jewels().getMovingInfraredLaserPositionHorizontal(0, resting);
    EXPECT_EQ(resting, engine::Point(360, 158));
    EXPECT_EQ(jewels().getTrapHolder()->getChildrenCount(), 4u) << "two laser batches, the camera batch, the robot";
}

TEST_F(StageJewelLayer, ReDealingClearsTheOldJewelsAndRecountsTheRoom)
{
    buildStage([](MyJewelLayer& room) {
        room.addJewelGreen(0, 0);
        room.addJewelGreen(1, 0);
        room.addJewelRed(2, 0);
    });
    engine::Sprite* oldGreen = jewels().getJewel(0, 0);
    engine::Node* greenBatch = oldGreen->getParent();
    // Leaving the batch may drop the sprite's last reference; this extra one keeps it alive for
    // the getParent check and is given back by the release below.
    oldGreen->retain();

    jewels().clearAllJewels();
    EXPECT_EQ(oldGreen->getParent(), nullptr) << "taken out of its batch";
    EXPECT_EQ(greenBatch->getChildrenCount(), 0u);
    EXPECT_EQ(jewels().getJewel(0, 0), nullptr);
    EXPECT_TRUE(jewels().getJewelSprites().empty());
    oldGreen->release();

    // Cell (0, 0) is used again, which works only if clearing also freed the cell. The label then
    // reads 2/2, with no trace of the three earlier jewels.
    jewels().addJewelYellow(0, 0);
    jewels().addJewelCyan(4, 5);
    jewels().rebuildJewelLayer();
    EXPECT_EQ(stage->getJewelCountLabel()->getString(), "2/2");
    EXPECT_EQ(jewels().getCellManager().getTouchSize(), 2);
    EXPECT_EQ(jewels().getJewel(0, 0)->getTag(), MyJewelLayer::JEWEL_TAG_YELLOW);
}

// A room whose lives the test can take away during play.
class LifelessRoom : public MyAbstractStageLayer {
public:
    // Hides the inherited create, which would build a plain MyAbstractStageLayer instead of this
    // class.
    static LifelessRoom* create(const StageFrame& frame) { return createStage<LifelessRoom>(frame); }
    void loseAllLives() { life = 0; }
};

TEST_F(StageJewelLayer, ATrapHitWithNoLifeLeftOnlyPausesTheTraps)
{
    LifelessRoom* room = buildStage<LifelessRoom>([](MyJewelLayer& jewelLayer) {
        jewelLayer.addJewelGreen(0, 0);
        jewelLayer.addInfraredLaserHorizontal(3);
        jewelLayer.addGuardRobot(4, 0);
    });
    ASSERT_TRUE(startPlay());
    room->loseAllLives();
    audio().clearCalls();

    // The point lies on the row 3 beam, at y 158 + 300 = 458. With no life to lose, the hit still
    // stops both traps but brings no alarm, flash, caution layer or change of mode.
    tap(engine::Point(200, 458));
    const std::vector<MyTrapProtocol*>& traps = jewels().getTrapList();
    EXPECT_FALSE(traps[0]->isActionEnabled());
    EXPECT_FALSE(traps[1]->isActionEnabled());
    EXPECT_FALSE(traps[0]->isAnimateCaughtInTrap());
    EXPECT_TRUE(audio().playedEffects().empty());
    EXPECT_FALSE(room->isAnimateCautionLayer());
    EXPECT_EQ(room->getMode(), MyAbstractStageLayer::MODE_PLAY);
    EXPECT_EQ(MyTrapProtocol::toNode(traps[0])->getNumberOfRunningActions(), 0u);
}

} // namespace
