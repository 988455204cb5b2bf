// Playing a script frame by frame: what each command gives as the input of which frame, how long
// waits last, and when the run ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/script/ScriptRunner.h"

namespace {

using shell::ScriptContext;
using shell::ScriptRunner;
using Status = ScriptRunner::Status;

// Records, per frame, what the script did; plays a game whose scene and stage mode the test sets.
class FakeGame : public ScriptContext {
public:
    // Coordinates are cut to whole numbers before they are logged. A phase that is neither Began
    // nor Moved is logged as "up".
    void touch(TouchPhase phase, float x, float y) override
    {
        const char* name = phase == TouchPhase::Began ? "down" : phase == TouchPhase::Moved ? "move" : "up";
        log(std::string(name) + " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    }
    void key(shell::ScriptKey key) override
    {
        log(key == shell::ScriptKey::Back ? "back" : key == shell::ScriptKey::Menu ? "menu" : "enter");
    }
    int settledSceneIndex() const override { return scene; }
    int stageMode() const override { return mode; }
    bool saveScreenshot(const std::string& file) override
    {
        log("screenshot " + file);
        return true;
    }

    // Puts the frame number in front, as in "2: up 10 20", so one list shows both what happened
    // and when.
    void log(const std::string& what) { events.push_back(std::to_string(frame) + ": " + what); }

    // Set by the loop that drives the runner, before beginFrame, or events would carry the number
    // of the frame before.
    int frame = 0;
    int scene = kNoSettledScene;
    int mode = kNoStageMode;
    std::vector<std::string> events;
};

// EXPECT rather than ASSERT, which needs a function returning void: a script that does not parse
// fails the test, which still goes on with the commands it got.
ScriptRunner runnerFor(const char* text)
{
    shell::ScriptParseResult parsed = shell::parseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return ScriptRunner(std::move(parsed.commands));
}

// Runs frames until the script stops; answers the final status and the frame it stopped in.
Status runToEnd(ScriptRunner& runner, FakeGame& game, int maxFrames = 100000)
{
    // The frame number stays where the runner stopped, for the tests to read. A runner that does
    // not stop in time gives Running and leaves frame at maxFrames + 1.
    for (game.frame = 1; game.frame <= maxFrames; ++game.frame) {
        const Status status = runner.beginFrame(game);
        if (status != Status::Running)
            return status;
    }
    return Status::Running;
}

} // namespace

// A tap reaches over two frames, and the next command may start in the frame that lifts it: the
// first tap goes up in frame 2, where the second goes down.
TEST(ScriptRunner, EachInputIsTheInputOfOneFrame)
{
    ScriptRunner runner = runnerFor("tap 10 20\ntap 30 40\ndown 1 2\nmove 3 4\nup 5 6\nkey back\nkey enter\n");
    FakeGame game;
    EXPECT_EQ(runToEnd(runner, game), Status::Finished);
    const std::vector<std::string> expected = {
        "1: down 10 20", "2: up 10 20", "2: down 30 40", "3: up 30 40", "3: down 1 2",
        "4: move 3 4",   "5: up 5 6",   "6: back",       "7: enter",
    };
    EXPECT_EQ(game.events, expected);
    // Frame 7 still played the enter key; that nothing is left is found in frame 8.
    EXPECT_EQ(game.frame, 8);
}

TEST(ScriptRunner, WaitLetsThatManyFramesRun)
{
    struct Case {
        const char* script;
        int tapFrame;
    };
    // The tap comes in the frame after all waits added up: 2 + 3 frames pass, so it falls in frame
    // 6.
    const Case cases[] = {{"tap 1 1", 1}, {"wait 0\ntap 1 1", 1}, {"wait 1\ntap 1 1", 2}, {"wait 60\ntap 1 1", 61},
                          {"wait 2\nwait 3\ntap 1 1", 6}};
    for (const Case& c : cases) {
        ScriptRunner runner = runnerFor(c.script);
        FakeGame game;
        runToEnd(runner, game);
        ASSERT_FALSE(game.events.empty()) << c.script;
        EXPECT_EQ(game.events.front(), std::to_string(c.tapFrame) + ": down 1 1") << c.script;
    }
}

TEST(ScriptRunner, ScreenshotAndHeldWaitForTakeNoFrame)
{
    ScriptRunner runner = runnerFor("screenshot a.png\nwait-for scene 0\nscreenshot b.png\nkey menu\n");
    FakeGame game;
    // Set before the first frame, so the wait-for already holds when it is reached and all four
    // commands fit in frame 1.
    game.scene = 0;
    EXPECT_EQ(runToEnd(runner, game), Status::Finished);
    const std::vector<std::string> expected = {"1: screenshot a.png", "1: screenshot b.png", "1: menu"};
    EXPECT_EQ(game.events, expected);
}

TEST(ScriptRunner, WaitForGoesOnOnceTheGameGetsThere)
{
    ScriptRunner runner = runnerFor("wait-for scene 1\nkey back\nwait-for mode 3\nkey menu\n");
    FakeGame game;
    // The scene and mode change before beginFrame, so the runner sees them in that same frame. The
    // loop runs on past the end of the script, where further calls must log nothing.
    for (game.frame = 1; game.frame <= 40; ++game.frame) {
        if (game.frame == 10)
            game.scene = 1;
        if (game.frame == 25)
            game.mode = 3;
        runner.beginFrame(game);
    }
    const std::vector<std::string> expected = {"10: back", "25: menu"};
    EXPECT_EQ(game.events, expected);
}

TEST(ScriptRunner, WaitForRunsOutAfterItsLimit)
{
    struct Case {
        const char* script;
        int line;            // of the wait-for
        int framesBefore;    // spent by the commands before it
    };
    // The quit behind each wait-for tells the two endings apart: getting past the wait would give
    // Quit instead of TimedOut.
    const Case cases[] = {{"wait-for scene 3\nquit\n", 1, 0}, {"wait 5\nwait-for mode 3\nquit\n", 2, 5}};
    for (const Case& c : cases) {
        ScriptRunner runner = runnerFor(c.script);
        FakeGame game;
        ASSERT_EQ(runToEnd(runner, game), Status::TimedOut) << c.script;
        ASSERT_NE(runner.failedCommand(), nullptr);
        // In the second case the wait-for is first looked at in frame 6, so giving up comes in
        // frame 6 + kWaitForLimit; taking off 1 and the 5 waited frames leaves the limit.
        EXPECT_EQ(runner.failedCommand()->line, c.line) << c.script;
        // The frames it let run before giving up; the frame it gave up in does not run.
        EXPECT_EQ(game.frame - 1 - c.framesBefore, ScriptRunner::kWaitForLimit) << c.script;
    }
}

TEST(ScriptRunner, QuitEndsTheRunAfterTheLastTouchIsLifted)
{
    // The quit is reached in frame 2, right after the tap's lift, so the key behind it is not
    // played.
    ScriptRunner runner = runnerFor("tap 5 5\nquit\nkey back\n");
    FakeGame game;
    EXPECT_EQ(runToEnd(runner, game), Status::Quit);
    EXPECT_EQ(game.frame, 2);
    const std::vector<std::string> expected = {"1: down 5 5", "2: up 5 5"};
    EXPECT_EQ(game.events, expected);
}
