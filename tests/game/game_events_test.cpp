// What the game tells its listeners as it is played: every jewel, miss and trap of a real room on
// the null backend, each change of its stage mode, and the result sheet the play scene shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/result/ResultSheet.h"
#include "game/stage/ClearState.h"
#include "game/stage/GameEvents.h"
#include "tests/game/stage_support.h"

namespace {

// Every event heard, written as one short line each.
class HeardEvents : public IGameEventListener {
public:
    // Listening lasts exactly as long as the object, so a test chooses what it hears by where it
    // declares the listener.
    HeardEvents() { GameEvents::shared().addListener(this); }
    ~HeardEvents() override { GameEvents::shared().removeListener(this); }

    void onJewelTaken(int column, int row, int jewelTag) override
    {
        heard.push_back("jewel " + std::to_string(column) + "," + std::to_string(row) + " tag " +
                        std::to_string(jewelTag));
    }
    void onMiss(const engine::Point& location) override
    {
        // The cast drops the fraction of each coordinate; missAt does the same, so the two texts
        // can be compared.
        heard.push_back("miss at " + std::to_string(static_cast<int>(location.x)) + "," +
                        std::to_string(static_cast<int>(location.y)));
    }
    void onTrap(int trapTag, int lifeLeft) override
    {
        heard.push_back("trap " + std::to_string(trapTag) + " lives " + std::to_string(lifeLeft));
    }
    void onStageModeChanged(int mode) override { heard.push_back("mode " + std::to_string(mode)); }
    void onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best) override
    {
        heard.push_back("result room " + std::to_string(stageNo) + " state " + std::to_string(clearState) +
                        " total " + std::to_string(sheet.total) + " best " + std::to_string(best));
    }

    // Hands over the lines heard so far and leaves the list empty, so each expectation covers only
    // what happened since the previous take.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }

private:
    std::vector<std::string> heard;
};

// A green on (0,0) and a red on (3,2), and a laser across row 3 that no jewel cell touches.
void twoJewelsAndALaser(MyJewelLayer& room)
{
    room.addJewelGreen(0, 0);
    room.addJewelRed(3, 2);
    room.addInfraredLaserHorizontal(3);
}

// A point on the laser of row 3: each touch here is expected to spring the trap and cost a life.
const engine::Point kLaser(310, 458);

std::string missAt(const engine::Point& point)
{
    return "miss at " + std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
}

class GameEventsTest : public StageFixture {};

// Runs each case in a new room and compares the whole list of lines, so an extra, missing or
// misplaced event fails as well as a wrong one.
TEST_F(GameEventsTest, EveryTouchAndModeOfAnAttemptIsToldAsItHappens)
{
    const engine::Point empty = cell(4, 0);
    struct Case {
        const char* name;
        std::vector<engine::Point> touches;
        std::vector<std::string> heard;   // once the clock has started
    };
    // The last jewel is followed at once by the mode that ends the attempt, while the second case
    // leaves the red jewel and so hears no mode. The laser case counts the lives down 2, 1, 0
    // before its closing mode.
    const Case cases[] = {
        {"both jewels: complete", {cell(0, 0), cell(3, 2)}, {"jewel 0,0 tag 1", "jewel 3,2 tag 2", "mode 7"}},
        {"a miss and a jewel", {empty, cell(0, 0)}, {missAt(empty), "jewel 0,0 tag 1"}},
        {"a taken jewel's cell touched again is a miss", {cell(0, 0), cell(0, 0)},
         {"jewel 0,0 tag 1", missAt(cell(0, 0))}},
        {"three traps: caught", {kLaser, kLaser, kLaser},
         {"trap 6 lives 2", "trap 6 lives 1", "trap 6 lives 0", "mode 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's stage so that no case inherits taken jewels or lost lives. The
        // framework's own SetUp serves only the first round, and its TearDown closes the last.
        TearDown();
        SetUp();
        // Declared before the stage is built, or "mode 0" would go unheard; it is gone again
        // before the next round's TearDown.
        HeardEvents events;
        buildStage(twoJewelsAndALaser);
        EXPECT_EQ(events.take(), (std::vector<std::string>{"mode 0"})) << "an attempt begins ready";
        ASSERT_TRUE(startPlay());
        EXPECT_EQ(events.take(), (std::vector<std::string>{"mode 1", "mode 2", "mode 3"}));
        for (const engine::Point& point : c.touches)
            touch(point);
        EXPECT_EQ(events.take(), c.heard);
    }
}

TEST_F(GameEventsTest, APauseAndItsEndAreToldAndNothingOnceTheListenerHasGone)
{
    // Built before anyone listens, so "mode 0" is missing from the list expected below.
    buildStage(twoJewelsAndALaser);
    {
        HeardEvents events;
        ASSERT_TRUE(startPlay());
        stage->pause();
        stage->pause();   // a second pause changes nothing
        stage->resume();
        // The two pauses give a single "mode 10", and resuming tells "mode 3", the same mode that
        // play began with.
        EXPECT_EQ(events.take(), (std::vector<std::string>{"mode 1", "mode 2", "mode 3", "mode 10", "mode 3"}));
    }
    // Stays registered while a second listener comes and goes, so the tap shows that removing one
    // leaves the other in place and that the event arrives once.
    HeardEvents later;
    {
        HeardEvents gone;
    }
    tap(cell(0, 0));
    EXPECT_EQ(later.take(), (std::vector<std::string>{"jewel 0,0 tag 1"}));
}

TEST(ResultSheet, BonusesTotalAndStarsFollowFromHowTheAttemptEnded)
{
    struct Case {
        const char* name;
        int score, lives;
        float timeLeft;
        int state;
        ResultSheet sheet;   // score, time bonus, life bonus, total, stars
    };
    // In the first row 23.7 seconds count as 23 and three lives as 300, so 1500 + 23 + 300 = 1823.
    // Time slightly below zero earns 0, not a negative bonus. With CLEAR_STATE_NONE even 31.2
    // seconds earn nothing, yet lives still count: the last row totals 300 with no stars.
    const Case cases[] = {
        {"perfect: whole seconds left count", 1500, 3, 23.7f, CLEAR_STATE_PERFECT, {1500, 23, 300, 1823, 3}},
        {"complete with one life", 1000, 1, 10.9f, CLEAR_STATE_COMPLETE, {1000, 10, 100, 1110, 2}},
        {"time over with points: no time left", 500, 2, -0.01f, CLEAR_STATE_TIME_OVER, {500, 0, 200, 700, 1}},
        {"caught: the time left earns nothing", 800, 0, 31.2f, CLEAR_STATE_NONE, {800, 0, 0, 800, 0}},
        {"time over without points", 0, 3, 0, CLEAR_STATE_NONE, {0, 0, 300, 300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultSheet sheet = resultSheet(c.score, c.lives, c.timeLeft, c.state);
        EXPECT_EQ(sheet.score, c.sheet.score);
        EXPECT_EQ(sheet.timeBonus, c.sheet.timeBonus);
        EXPECT_EQ(sheet.lifeBonus, c.sheet.lifeBonus);
        EXPECT_EQ(sheet.total, c.sheet.total);
        EXPECT_EQ(sheet.stars, c.sheet.stars);
    }
}

} // namespace
