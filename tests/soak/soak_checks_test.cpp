// The soak's checks on small traces made for them: a sound run passes, and each fault the soak is
// there to find is reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "SoakChecks.h"
#include "SoakTrace.h"
#include "support/TempDir.h"

namespace soak {
namespace {

// What the result line of an attempt shows.
struct Shown {
    int room = 0, state = 0;
    long score = 0, timeBonus = 0, lifeBonus = 0, total = 0, best = 0;
};

// Complete covers both the perfect and the complete ending, and TimeOver both time over endings:
// attempt() picks between them from the lives left and the score.
enum class Ending { Complete, Caught, TimeOver };

// Writes traces as quibo does, attempt by attempt, with the results a sound game shows; a test
// changes what one result shows to make the fault it looks for.
class TraceBuilder {
public:
    // `touches`: a jewel's colour tag (1 to 5), 0 for a miss, -1 for a trap hit.
    TraceBuilder& attempt(int room, const std::vector<int>& touches, Ending ending,
                          const std::function<void(Shown&)>& change = {})
    {
        // An attempt writes modes 0 to 3 before its touches, then 7 for Complete, 4 for Caught or
        // 5 and 6 for TimeOver, and 8 and 9 before its result.
        line("stage", "\"mode\":0");
        line("stage", "\"mode\":1");
        line("stage", "\"mode\":2");
        line("stage", "\"mode\":3");
        long score = 0;
        int combo = 0, lastTag = -1, life = 3;
        for (const int touch : touches) {
            if (touch > 0) {
                // A jewel with the tag of the one before raises the combo, another tag starts it
                // at 1, and the jewel adds 100 times the combo. {3, 3, 0, 3} gives 100 + 200, then
                // 100 after the miss, 400 in all.
                combo = touch == lastTag ? combo + 1 : 1;
                lastTag = touch;
                score += 100 * combo;
                line("jewel", "\"column\":1,\"row\":1,\"tag\":" + std::to_string(touch));
            } else {
                // With lastTag at -1 no jewel can match it, so the next one starts a combo at 1
                // even when it has the colour taken before the miss or the trap.
                combo = 0;
                lastTag = -1;
                if (touch == 0) {
                    line("miss", "\"x\":160.5,\"y\":158");
                } else {
                    --life;
                    line("trap", "\"tag\":6,\"life\":" + std::to_string(life));
                }
            }
        }
        Shown shown;
        shown.room = room;
        if (ending == Ending::Complete) {
            line("stage", "\"mode\":7");
            shown.state = life == 3 ? 3 : 2;
        } else if (ending == Ending::Caught) {
            line("stage", "\"mode\":4");
            shown.state = 0;
        } else {
            line("stage", "\"mode\":5");
            line("stage", "\"mode\":6");
            // The jewels' score decides, not the total: {0, 0} makes state 0 although its life
            // bonus gives it a total of 300.
            shown.state = score > 0 ? 1 : 0;
        }
        line("stage", "\"mode\":8");
        line("stage", "\"mode\":9");
        shown.score = score;
        shown.lifeBonus = 100L * life;
        // Only a completed attempt gets the time bonus, a fixed 30: {1, 2} without a trap hit
        // totals 200 + 300 + 30 = 530.
        shown.timeBonus = shown.state > 0 && ending == Ending::Complete ? 30 : 0;
        shown.total = shown.score + shown.lifeBonus + shown.timeBonus;
        // This is the best from before the attempt, as best is raised further down. A room's first
        // attempt shows 0 whatever its own total, since the map starts a new room at 0.
        shown.best = best[room];
        // The change comes after the sound values are worked out and before best and state take
        // them in. The store then agrees with the state and total the result showed, and the fault
        // is in the trace alone.
        if (change)
            change(shown);
        best[room] = std::max(best[room], shown.total);
        state[room] = std::max(state[room], shown.state);
        line("result", "\"room\":" + std::to_string(shown.room) + ",\"state\":" + std::to_string(shown.state) +
                           ",\"score\":" + std::to_string(shown.score) + ",\"timeBonus\":" +
                           std::to_string(shown.timeBonus) + ",\"lifeBonus\":" + std::to_string(shown.lifeBonus) +
                           ",\"total\":" + std::to_string(shown.total) + ",\"best\":" + std::to_string(shown.best));
        ++attempts;
        line("autoplay", "\"attempt\":" + std::to_string(attempts) + ",\"room\":" + std::to_string(shown.room) +
                             ",\"state\":" + std::to_string(shown.state) + ",\"caught\":" +
                             (ending == Ending::Caught ? "true" : "false") + ",\"vmRSS\":40000,\"heap\":22000000");
        return *this;
    }

    TraceBuilder& line(const std::string& event, const std::string& fields)
    {
        // The fields go in as raw text, so a test can write a value that does not parse. Each line
        // takes the next frame number, so here the frames simply count lines.
        text << "{\"frame\":" << frame++ << ",\"event\":\"" << event << "\"" << (fields.empty() ? "" : ",") << fields
             << "}\n";
        return *this;
    }

    std::vector<TraceEvent> events(std::vector<std::string>& problems) const
    {
        std::istringstream in(text.str());
        return readTrace(in, problems);
    }

    // The store a sound game keeps after these attempts.
    Store store() const
    {
        Store kept;
        // attempt() fills best and state together, so at() finds each room. The two maxima are
        // kept apart and may come from different attempts.
        for (const auto& [room, total] : best)
            kept[room] = StoredResult{state.at(room), static_cast<double>(total)};
        return kept;
    }

    int attempts = 0;

private:
    std::ostringstream text;
    unsigned long frame = 1;
    std::map<int, long> best;
    std::map<int, int> state;
};

// Rooms 00 and 01 played with every ending.
TraceBuilder soundRun()
{
    TraceBuilder trace;
    trace.attempt(0, {1, 2}, Ending::Complete)                        // perfect, 100 + 100
        .attempt(0, {1, -1, 2}, Ending::Complete)                     // complete after a trap
        .attempt(1, {3, 3, 0, 3}, Ending::TimeOver)                   // time over with points
        .attempt(1, {-1, 4, -1, -1}, Ending::Caught)                  // caught
        .attempt(1, {0, 0}, Ending::TimeOver)                         // time over without points
        .attempt(1, {3, 3, 3, 4, 4}, Ending::Complete);               // perfect
    // The variable is returned rather than the result of the chain: attempt() answers a reference,
    // and returning through it would need a copy, which the ostringstream member rules out.
    return trace;
}

SoakVerdict checkTrace(const TraceBuilder& trace, const Store& store, int rooms = 2)
{
    std::vector<std::string> problems;
    const std::vector<TraceEvent> events = trace.events(problems);
    SoakVerdict verdict;
    SoakExpectations expected;
    expected.attempts = trace.attempts;
    expected.rooms = rooms;
    checkAttempts(events, expected, verdict);
    checkStore(store, verdict);
    // checkAttempts gets only the events that could be read, so the reader's own problems are
    // added here, ahead of the others. Without this an unreadable line would go unnoticed.
    verdict.problems.insert(verdict.problems.begin(), problems.begin(), problems.end());
    return verdict;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(SoakChecks, ASoundRunPassesWithEveryEndingCounted)
{
    const TraceBuilder trace = soundRun();
    const SoakVerdict verdict = checkTrace(trace, trace.store());
    EXPECT_TRUE(verdict.ok()) << joined(verdict.problems);
    EXPECT_EQ(verdict.figures.attempts, 6);
    EXPECT_EQ(verdict.figures.rooms, (std::set<int>{0, 1}));
    const std::map<std::string, int> endings = {{"perfect", 2}, {"complete", 1}, {"time over", 1},
                                                {"caught", 1}, {"time over without points", 1}};
    EXPECT_EQ(verdict.figures.endings, endings);
    EXPECT_EQ(verdict.figures.memory.size(), 6u);
}

struct FaultCase {
    const char* name;
    std::function<void(TraceBuilder&)> play;
    const char* expected;   // part of the problem reported
};

// GoogleTest finds this function by its name and parameter type and prints a case with it. Without
// it a failure would show the bytes of the struct.
void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

class SoakFaults : public testing::TestWithParam<FaultCase> {};

// Each fault is added after the sound run, in which rooms 0 and 1 were cleared with bests of 530
// and 1230. The test looks for part of one problem only, so a fault may raise others as well.
TEST_P(SoakFaults, AreReported)
{
    TraceBuilder trace = soundRun();
    GetParam().play(trace);
    const SoakVerdict verdict = checkTrace(trace, trace.store());
    EXPECT_NE(joined(verdict.problems).find(GetParam().expected), std::string::npos) << joined(verdict.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoakFaults,
    testing::Values(
        FaultCase{"PerfectAfterATrapHit",
                  [](TraceBuilder& run) { run.attempt(1, {1, -1, 1}, Ending::Complete, [](Shown& s) { s.state = 3; }); },
                  "shows clear state 3 for an ending that makes 2"},
        FaultCase{"TimeOverWithoutPointsShownAsOneStar",
                  [](TraceBuilder& run) { run.attempt(1, {0}, Ending::TimeOver, [](Shown& s) { s.state = 1; }); },
                  "shows clear state 1 for an ending that makes 0"},
        FaultCase{"ScoreNotTheCombos",
                  [](TraceBuilder& run) {
                      // The combos make 100 + 200 = 300. The total is worked out again from the
                      // false score so that the sum still holds and only the score is wrong.
                      run.attempt(1, {2, 2}, Ending::Complete, [](Shown& s) {
                          s.score = 200;
                          s.total = 200 + s.lifeBonus + s.timeBonus;
                      });
                  },
                  "where its jewels' combos make 300"},
        FaultCase{"TotalNotTheSum",
                  [](TraceBuilder& run) { run.attempt(1, {2}, Ending::Complete, [](Shown& s) { s.total += 1; }); },
                  "that is not its score and bonuses"},
        FaultCase{"BestGoneDown",
                  [](TraceBuilder& run) { run.attempt(0, {1}, Ending::Caught, [](Shown& s) { s.best = 100; }); },
                  "shows a best of 100"},
        FaultCase{"RoomBeforeTheOneBeforeItWasCleared",
                  [](TraceBuilder& run) { run.attempt(3, {1}, Ending::Complete); }, "before room 2 was cleared"},
        FaultCase{"AnAttemptWithoutAResult",
                  [](TraceBuilder& run) {
                      // Written with line() instead of attempt(), these stages start an attempt
                      // that has no result, and the number of results expected stays at six.
                      run.line("stage", "\"mode\":1");
                      run.line("stage", "\"mode\":3");
                  },
                  "never showed a result"},
        FaultCase{"AResultWithoutAnAttempt",
                  [](TraceBuilder& run) {
                      run.line("result", "\"room\":0,\"state\":0,\"score\":0,\"timeBonus\":0,\"lifeBonus\":0,"
                                       "\"total\":0,\"best\":0");
                  },
                  "a result without an attempt"},
        FaultCase{"AnUnreadableLine", [](TraceBuilder& run) { run.line("stage", "\"mode\":three"); }, "cannot be read"}),
    [](const testing::TestParamInfo<FaultCase>& testInfo) { return testInfo.param.name; });

TEST(SoakChecks, TheStoreMustHoldTheBestOfEveryRoomPlayedAndNothingElse)
{
    const TraceBuilder trace = soundRun();
    Store lower = trace.store();
    // Room 1 has a best of 1230, so a store that is a single point lower must already be reported.
    lower[1].score -= 1;
    EXPECT_NE(joined(checkTrace(trace, lower).problems).find("r.dat holds"), std::string::npos);

    Store extra = trace.store();
    extra[7] = StoredResult{1, 100};
    EXPECT_NE(joined(checkTrace(trace, extra).problems).find("room 7, never played"), std::string::npos);

    Store missing = trace.store();
    missing.erase(0);
    EXPECT_NE(joined(checkTrace(trace, missing).problems).find("no row for room 0"), std::string::npos);
}

TEST(SoakChecks, ReadsTheResultFileAndRefusesAFileThatIsNotOne)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("r.dat");
    {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before readStore opens it.
        std::ofstream(path) << "not a database";
    }
    Store store;
    std::string problem;
    EXPECT_FALSE(readStore(path, store, problem));
    EXPECT_NE(problem.find("r.dat"), std::string::npos);
    EXPECT_FALSE(readStore(dir.file("absent.dat"), store, problem));
}

// Memory samples of `count` attempts: flat, with rooms of different sizes in turn.
std::vector<MemorySample> flatMemory(int count)
{
    // The values repeat every 16 attempts, the resident memory between 40000 and 40150 kB and the
    // heap between 22000000 and 22225000 bytes. A check that took this ripple for growth would
    // fail a sound run.
    std::vector<MemorySample> samples;
    for (int attempt = 1; attempt <= count; ++attempt)
        samples.push_back(MemorySample{attempt, 40000 + (attempt % 16) * 10, 22e6 + (attempt % 16) * 15000.0});
    return samples;
}

TEST(SoakChecks, MemoryThatStaysFlatAfterTheWarmUpPasses)
{
    SoakVerdict verdict;
    verdict.figures.memory = flatMemory(300);
    // The warm-up: the resident memory climbs (a sanitizer's quarantine filling), then stays.
    for (int i = 0; i < 75; ++i)
        verdict.figures.memory[static_cast<std::size_t>(i)].residentKilobytes = 150000 + i * 4000;
    // The climb reaches 446000 kB at the 75th sample, inside the warm-up of 100 expected below.
    // After it the memory moves between 466000 and 472000 kB, which must pass.
    for (int i = 75; i < 300; ++i)
        verdict.figures.memory[static_cast<std::size_t>(i)].residentKilobytes = 466000 + (i % 7) * 1000;
    checkMemory(verdict);
    EXPECT_TRUE(verdict.ok()) << joined(verdict.problems);
    EXPECT_EQ(verdict.figures.warmUp, 100u);
}

TEST(SoakChecks, MemoryThatKeepsGrowingIsReported)
{
    // The growth comes to 2.7 MB by attempt 300. After a warm-up of 100 attempts, the averages of
    // the two halves of the rest lie about 900 kB apart.
    SoakVerdict heap;
    heap.figures.memory = flatMemory(300);
    for (MemorySample& sample : heap.figures.memory)
        sample.heapBytes += 9000.0 * static_cast<double>(sample.attempt);   // 9 kB kept per attempt
    checkMemory(heap);
    EXPECT_NE(joined(heap.problems).find("the heap in use grew"), std::string::npos) << joined(heap.problems);

    SoakVerdict resident;
    resident.figures.memory = flatMemory(300);
    // One high sample at the very end, about twice the 40120 kB it replaces, must be enough for a
    // report.
    resident.figures.memory.back().residentKilobytes = 80000;
    checkMemory(resident);
    EXPECT_NE(joined(resident.problems).find("the resident memory grew"), std::string::npos);

    // Five samples are too few to judge growth by, and that has to count as a problem, not as a
    // pass.
    SoakVerdict few;
    few.figures.memory = flatMemory(5);
    checkMemory(few);
    EXPECT_FALSE(few.ok());
}

} // namespace
} // namespace soak
