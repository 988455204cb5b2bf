// The game killed many times over while it plays rooms and stores their results. Each round a child
// process boots the real game on the null backend over the same directory and plays from the title
// (the highest open room, each attempt a little better than what is stored, Next after a perfect
// clear, now and then a capture) until it is killed: at a
// chosen frame, at a chosen step of SQLite's write protocol on "r.dat" and its journal, or from the
// outside at a moment chosen by the clock. The child reports every result it sees stored. After each
// kill "r.dat" must pass PRAGMA integrity_check and hold every reported result, never lower; at the
// end the game opens the store without a word and shows all of it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "faults/EveryFrame.h"
#include "faults/FaultVfs.h"
#include "faults/GamePlayer.h"
#include "faults/LogCapture.h"
#include "faults/StoreFile.h"
#include "framework/scene/ASceneManager.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/stage/ClearState.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace faults {
namespace {

enum class Kill { atFrame, atWriteStep, fromOutside };

struct Plan {
    Kill kill;
    unsigned long frame;   // the child kills itself at the start of this frame (a backstop for the others)
    int writeStep;         // for atWriteStep: the changing operation on r.dat* it dies before
    int outsideDelayMs;    // for fromOutside: how long after the child's title the parent kills it
    unsigned seed;         // the child's choices
};

constexpr unsigned long kBackstopFrame = 12000;

// The kills inside writes come first, while the store still has results to improve: a child killed
// at a frame or from outside may play long enough (a fast build plays thousands of frames in the
// outside kill's 400 ms) to leave every room perfect, after which no attempt writes any more.
Kill killFor(int round, int rounds)
{
    if (round < rounds / 3)
        return Kill::atWriteStep;
    return round % 2 == 0 ? Kill::atFrame : Kill::fromOutside;
}

Plan planFor(int round, int rounds, std::mt19937& random)
{
    Plan plan;
    plan.kill = killFor(round, rounds);
    plan.frame = plan.kill == Kill::atFrame ? std::uniform_int_distribution<unsigned long>(30, 1500)(random)
                                            : kBackstopFrame;
    plan.writeStep = std::uniform_int_distribution<int>(1, 30)(random);
    plan.outsideDelayMs = std::uniform_int_distribution<int>(0, 400)(random);
    plan.seed = static_cast<unsigned>(random());
    return plan;
}

// What the child tells the parent, one record per write(2), so records never interleave.
struct Report {
    enum Kind : int { titleReached = 1, stored = 2, storeLine = 3, diesInWrite = 4 };
    int kind;
    int room;
    int state;
    int score;
};

int reportPipe = -1;

void send(const Report& report)
{
    if (write(reportPipe, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
        _exit(20);
}

void reportDeathInWrite()
{
    send({Report::diesInWrite, -1, 0, 0});
}

void reportStoreLine(const std::string& line)
{
    if (line.find("r.dat") != std::string::npos)
        send({Report::storeLine, -1, 0, 0});
}

// At the start of every frame: reports each result that changed in the store's cache (the cache
// changes only after a committed write), then dies when the planned frame has come.
class FrameWatch {
public:
    explicit FrameWatch(const Plan& plan_) : plan(plan_), everyFrame([this] { onFrame(); }) {}

private:
    void onFrame()
    {
        if (ASceneManager::sharedManager()->getCurrentIndex() >= 0) {
            MyResultManager* const results = MyResultManager::sharedManager();
            for (int room = MyResultManager::firstStageNo; results->isLoaded() && room <= MyResultManager::getLastStageNo();
                 ++room) {
                const MyResultManager::Result r = results->getValue(room);
                auto& last = sent[room];
                if (r.isLoaded() && (r.getState() != last.first || r.getScore() != last.second)) {
                    send({Report::stored, room, r.getState(), r.getScore()});
                    last = {r.getState(), r.getScore()};
                }
            }
        }
        if (engine::Director::getInstance()->getTotalFrames() >= plan.frame)
            kill(getpid(), SIGKILL);
    }

    const Plan plan;
    std::map<int, std::pair<int, int>> sent;
    EveryFrame everyFrame;
};

// Plays the attempt a little better than what the room has stored, so that nearly every attempt
// writes: a few jewels, then a clear with two lives lost, one, none. A capture now and then writes
// nothing.
bool playBetter(GamePlayer& player, const MyResultManager::Result& stored, std::mt19937& choose)
{
    if (choose() % 7 == 0)
        return player.play(Ending::caught);
    if (!stored.isLoaded())
        return player.play(Ending::oneJewelThenCaught);
    if (stored.getState() == CLEAR_STATE_NONE)
        return player.play(Ending::complete, 2);
    if (stored.getState() == CLEAR_STATE_COMPLETE && choose() % 2 == 0)
        return player.play(Ending::complete, 1);
    return player.play(Ending::complete);
}

// The child's whole life; it ends only by SIGKILL (or an exit code saying where it got stuck).
[[noreturn]] void playUntilKilled(const std::string& dir, const Plan& plan)
{
    engine::setLogSink(&reportStoreLine);
    if (plan.kill == Kill::atWriteStep) {
        FaultVfs::install();
        FaultVfs::setBeforeKill(&reportDeathInWrite);
        FaultVfs::arm(FaultVfs::Fault::kill, plan.writeStep);
    }
    testsupport::GameHarnessOptions options;
    options.writableDir = dir;
    auto* game = new testsupport::GameHarness(options);   // never destroyed: the process is killed
    game->launch();
    new FrameWatch(plan);   // never destroyed either
    if (!game->waitForScene(SCENE_INDEX_TITLE))
        _exit(10);
    send({Report::titleReached, -1, 0, 0});

    GamePlayer player(*game);
    std::mt19937 choose(plan.seed);
    for (;;) {
        if (!player.toSelect() || !player.enterRoom(GamePlayer::highestOpenRoom()))
            _exit(11);
        for (int attempt = 0; attempt < 6; ++attempt) {
            const int room = player.playScene()->getStageNo();
            const MyResultManager::Result stored = MyResultManager::sharedManager()->getValue(room);
            if (!playBetter(player, stored, choose))
                _exit(12);
            const bool next = player.playScene()->getNextItem()->isVisible() &&
                              MyResultManager::sharedManager()->getValue(room).getState() == CLEAR_STATE_PERFECT;
            if (!(next ? player.next() : player.retry()))
                _exit(13);
        }
        if (!player.play(Ending::caught) || !player.toTitle())
            _exit(14);
    }
}

struct Round {
    bool killed = false;
    int exitCode = -1;
    std::vector<Report> reports;
};

Round runChild(const std::string& dir, const Plan& plan)
{
    Round round;
    int ends[2];
    if (pipe(ends) != 0)
        return round;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        reportPipe = ends[1];
        playUntilKilled(dir, plan);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return round;
    }
    // The outside kill: a moment on the clock after the child has reached its title.
    Report report{};
    while (read(ends[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
        round.reports.push_back(report);
        if (plan.kill == Kill::fromOutside && report.kind == Report::titleReached) {
            std::this_thread::sleep_for(std::chrono::milliseconds(plan.outsideDelayMs));
            kill(child, SIGKILL);
        }
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    round.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return round;
}

const char* nameOf(Kill kill)
{
    switch (kill) {
    case Kill::atFrame: return "at a frame";
    case Kill::atWriteStep: return "at a write step";
    case Kill::fromOutside: return "from outside";
    }
    return "?";
}

TEST(StoreKillTest, KilledThirtyTimesWhilePlayingTheStoreStaysSoundAndKeepsEveryReportedResult)
{
    constexpr int kRounds = 30;
    testsupport::TempDir temp;
    const std::string dir = temp.path();
    const std::string store = dir + "r.dat";
    std::mt19937 random(20240613);

    std::map<int, std::pair<int, int>> reported;   // the best the children saw stored, by room
    StoredRows previous;
    int newResults = 0;          // reports of a result better than any reported before
    int killsInWrites = 0;       // kills planned at a step of the write protocol that came
    int killsWithJournal = 0;    // kills that left a journal beside the store
    int killedBeforeTitle = 0;
    for (int r = 0; r < kRounds; ++r) {
        const Plan plan = planFor(r, kRounds, random);
        SCOPED_TRACE("round " + std::to_string(r) + ", killed " + nameOf(plan.kill) + ", frame " +
                     std::to_string(plan.frame) + ", write step " + std::to_string(plan.writeStep));
        const Round round = runChild(dir, plan);
        ASSERT_TRUE(round.killed) << "the child stopped by itself with code " << round.exitCode;

        bool reachedTitle = false;
        for (const Report& report : round.reports) {
            EXPECT_NE(report.kind, Report::storeLine) << "the game found fault with its own store";
            reachedTitle = reachedTitle || report.kind == Report::titleReached;
            killsInWrites += report.kind == Report::diesInWrite ? 1 : 0;
            if (report.kind != Report::stored)
                continue;
            auto& best = reported[report.room];
            newResults += report.state > best.first || report.score > best.second ? 1 : 0;
            best = {std::max(best.first, report.state), std::max(best.second, report.score)};
        }
        killedBeforeTitle += reachedTitle ? 0 : 1;

        if (!std::filesystem::exists(store))
            continue;   // killed before the store was first made
        killsWithJournal += std::filesystem::exists(store + "-journal") ? 1 : 0;
        ASSERT_EQ(integrityOf(store), "ok");
        const StoredRows rows = storedRows(store);
        for (const auto& [room, best] : reported) {
            ASSERT_EQ(rows.count(room), 1u) << "room " << room << " was reported stored";
            EXPECT_GE(rows.at(room).first, best.first) << "state of room " << room;
            EXPECT_GE(rows.at(room).second, best.second) << "score of room " << room;
        }
        for (const auto& [room, before] : previous) {
            ASSERT_EQ(rows.count(room), 1u) << "room " << room << " was stored before";
            EXPECT_GE(rows.at(room).first, before.first) << "state of room " << room << " went down";
            EXPECT_GE(rows.at(room).second, before.second) << "score of room " << room << " went down";
        }
        previous = rows;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            ASSERT_EQ(entry.path().filename().string().find("r.dat.corrupt-"), std::string::npos);
    }
    RecordProperty("new_results", newResults);
    RecordProperty("kills_in_writes", killsInWrites);
    RecordProperty("kills_with_journal_left", killsWithJournal);
    EXPECT_GE(newResults, kRounds / 5) << "the children got results stored";
    EXPECT_GE(killsInWrites, kRounds / 6) << "the kills planned inside writes came";
    EXPECT_LT(killedBeforeTitle, kRounds / 3);

    // The game opens what the kills left without a word and shows every result.
    LogCapture log;
    testsupport::GameHarnessOptions options;
    options.writableDir = dir;
    testsupport::GameHarness game(options);
    ASSERT_TRUE(game.launchToTitle());
    for (const auto& [room, best] : reported) {
        const MyResultManager::Result r = MyResultManager::sharedManager()->getValue(room);
        EXPECT_GE(r.getState(), best.first) << "room " << room;
        EXPECT_GE(r.getScore(), best.second) << "room " << room;
    }
    GamePlayer player(game);
    ASSERT_TRUE(player.toSelect());
    const SceneSelect* const select = game.sceneAs<SceneSelect>();
    for (int room = 0; room <= MyResultManager::getLastStageNo(); ++room) {
        const bool open = room == 0 || MyResultManager::sharedManager()->getValue(room - 1).isCleard();
        EXPECT_EQ(select->getTile(room)->getTag(), open ? room : SceneSelect::kLockedTag) << "room " << room;
    }
    EXPECT_EQ(log.count({"r.dat"}), 0u) << log.text();
}

} // namespace
} // namespace faults
