/*
 * Judges a long automatic run from its trace, its result database and its memory samples. The
 * trace events are replayed in order through AttemptChecker, which rebuilds each attempt's score,
 * lives and ending and compares them with what the result event shows. The replay also fills the
 * verdict's figures: best results per room, rooms played and memory samples. The store and memory
 * checks read those figures, so they must run after it. Disagreements are collected as text in the
 * verdict's problems and don't stop the checking.
 */
#include "SoakChecks.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>

namespace soak {

namespace {

// The room's stage modes the attempts go through (MyAbstractStageLayer).
constexpr int kModeReady = 0;
constexpr int kModePlay = 3;
constexpr int kModeCaught = 4;
constexpr int kModeTimeOver = 5;
constexpr int kModeTimeOverShowing = 6;
constexpr int kModeMissionComplete = 7;

constexpr int kLives = 3;
// The upper bound for a time bonus, which therefore can't exceed one point per second of the
// limit.
constexpr int kTimeLimitSeconds = 60;

// Memory: what may grow after the warm-up. The autoplay keeps one small record per attempt.
constexpr double kHeapAllowanceBytes = 256.0 * 1024;
constexpr double kHeapBytesPerAttempt = 64;
// The resident limit is this factor on the warm-up value plus the fixed allowance below: 100000 kB
// may become 110000 + 16384 = 126384 kB.
constexpr double kResidentGrowth = 1.10;
constexpr long kResidentAllowanceKilobytes = 16 * 1024;
constexpr std::size_t kFewestMemorySamples = 20;

// The events of one attempt, from the breaker to its result.
struct Attempt {
    bool open = false;
    unsigned long startFrame = 0;
    bool caught = false, timeOver = false, complete = false;
    int combo = 0;
    // -1 stands for no jewel yet; with combo at 0, the next jewel starts a combo of 1 whatever its
    // tag.
    int lastTag = -1;
    long score = 0;
    int traps = 0;
    long lastLife = kLives;
};

std::string attemptName(int number, unsigned long frame)
{
    return "attempt " + std::to_string(number) + " (frame " + std::to_string(frame) + ")";
}

// A small state machine fed one event at a time: a stage event opens an attempt, jewels, misses
// and traps add to it, and a result checks and closes it. It writes straight into the caller's
// verdict, which must outlive it.
class AttemptChecker {
public:
    explicit AttemptChecker(SoakVerdict& verdict_) : verdict(verdict_), figures(verdict_.figures) {}

    void onStage(const TraceEvent& event)
    {
        const long mode = event.number("mode");
        // Between attempts only a mode above ready and up to play opens a new one. Later modes are
        // ignored here, so a stage event trailing a result doesn't start an attempt that never
        // ends.
        if (!current.open) {
            if (mode > kModeReady && mode <= kModePlay) {
                current = Attempt();
                current.open = true;
                current.startFrame = event.frame;
            }
            return;
        }
        if (mode == kModeReady)
            problem(event, "the room was set up again before the attempt showed a result");
        // The endings are remembered rather than overwritten, so that checkEnding can notice an
        // attempt that went through two of them.
        current.caught = current.caught || mode == kModeCaught;
        current.timeOver = current.timeOver || mode == kModeTimeOver || mode == kModeTimeOverShowing;
        current.complete = current.complete || mode == kModeMissionComplete;
    }

    void onJewel(const TraceEvent& event)
    {
        if (!current.open)
            return problem(event, "a jewel taken outside an attempt");
        const int tag = static_cast<int>(event.number("tag"));
        // Jewels of the same tag in a row are worth 100, 200, 300 and so on; another tag starts
        // again at 100. Tags 2, 2, 5 make 100 + 200 + 100 = 400.
        current.combo = tag == current.lastTag ? current.combo + 1 : 1;
        current.lastTag = tag;
        current.score += 100L * current.combo;
    }

    void onMissOrTrap(const TraceEvent& event)
    {
        if (!current.open)
            return problem(event, "a " + event.event + " outside an attempt");
        // Both events break the combo, but only a trap costs a life. Hits are counted here while
        // the life left is taken from the trace, which gives checkEnding two independent figures
        // to compare.
        current.combo = 0;
        current.lastTag = -1;
        if (event.event == "trap") {
            ++current.traps;
            current.lastLife = event.number("life");
        }
    }

    void onResult(const TraceEvent& event)
    {
        if (!current.open) {
            problem(event, "a result without an attempt before it");
            return;
        }
        // The number is taken before the attempt is recorded, so the first result is attempt 1.
        const int number = figures.attempts + 1;
        const std::string name = attemptName(number, current.startFrame);
        const int room = static_cast<int>(event.number("room"));
        const int state = static_cast<int>(event.number("state"));
        const long score = event.number("score"), timeBonus = event.number("timeBonus"),
                   lifeBonus = event.number("lifeBonus"), total = event.number("total"),
                   best = event.number("best");

        // The checks up to the recording below need the open attempt and the figures of earlier
        // attempts only. Nothing may be stored before they are done.
        checkEnding(name, state);
        if (score != current.score)
            fail(name, "shows a score of " + std::to_string(score) + " where its jewels' combos make " +
                           std::to_string(current.score));
        // Each trap hit costs one life and each life left is worth 100: one hit leaves 2 lives and
        // a bonus of 200.
        const int livesLeft = std::max(0, kLives - current.traps);
        if (lifeBonus != 100L * livesLeft)
            fail(name, "shows a life bonus of " + std::to_string(lifeBonus) + " with " + std::to_string(livesLeft) +
                           " lives left");
        // Clear state 0 must come with no time bonus at all; other states may have 0 to 60.
        if (state == 0 ? timeBonus != 0 : (timeBonus < 0 || timeBonus > kTimeLimitSeconds))
            fail(name, "shows a time bonus of " + std::to_string(timeBonus) + " for clear state " +
                           std::to_string(state));
        if (total != score + lifeBonus + timeBonus)
            fail(name, "shows a total of " + std::to_string(total) + " that is not its score and bonuses");

        // The best shown is what the store held before: the best total of every earlier attempt.
        const long bestBefore = figures.bestTotal.count(room) ? figures.bestTotal[room] : 0;
        // The comparison must come before this total is merged in, or a new record would be
        // compared with itself. A room without earlier results counts as 0.
        if (best != bestBefore)
            fail(name, "in room " + std::to_string(room) + " shows a best of " + std::to_string(best) +
                           " where the earlier results make " + std::to_string(bestBefore));
        // Room 0 is open from the start; each later room needs a state above 0 in the room before
        // it, from an earlier result in this run.
        if (room < 0 || room > 15)
            fail(name, "was played in room " + std::to_string(room));
        else if (room > 0 && stateOf(room - 1) <= 0)
            fail(name, "was played in room " + std::to_string(room) + " before room " + std::to_string(room - 1) +
                           " was cleared");

        // State and total are maximised separately, so the two bests of a room may come from
        // different attempts.
        figures.bestState[room] = std::max(stateOf(room), state);
        figures.bestTotal[room] = std::max(figures.bestTotal.count(room) ? figures.bestTotal[room] : 0L, total);
        figures.rooms.insert(room);
        // endingName reads the flags of the open attempt, so this has to happen before current is
        // reset below.
        ++figures.endings[endingName(state)];
        figures.attempts = number;
        lastRoom = room;
        lastState = state;
        current = Attempt();
    }

    // Expects the autoplay's event after the result it belongs to: the attempt number must equal
    // the results seen so far, and room and state must match the last one.
    void onAutoplay(const TraceEvent& event)
    {
        const long attempt = event.number("attempt");
        if (attempt != figures.attempts)
            problem(event, "the autoplay counts attempt " + std::to_string(attempt) + " after " +
                               std::to_string(figures.attempts) + " results");
        else if (event.number("room") != lastRoom || event.number("state") != lastState)
            problem(event, "the autoplay saw attempt " + std::to_string(attempt) + " end otherwise than its result");
        // The sample is kept even when the numbers disagree. A missing heap field is stored as 0,
        // which pulls the mean down and is reported by checkMemory if the early mean is 0.
        figures.memory.push_back(MemorySample{attempt, event.number("vmRSS"),
                                              event.has("heap") ? event.fields.at("heap") : 0});
    }

    void finish(const SoakExpectations& expected)
    {
        // Only the end of the trace can show that the last attempt stayed open, so this must be
        // called once after all events.
        if (current.open)
            fail(attemptName(figures.attempts + 1, current.startFrame), "never showed a result");
        if (figures.attempts != expected.attempts)
            verdict.problems.push_back("the run showed " + std::to_string(figures.attempts) + " results of the " +
                                       std::to_string(expected.attempts) + " attempts asked for");
        if (static_cast<int>(figures.rooms.size()) < expected.rooms)
            verdict.problems.push_back("the run played " + std::to_string(figures.rooms.size()) + " rooms, not " +
                                       std::to_string(expected.rooms));
        if (figures.memory.size() != static_cast<std::size_t>(figures.attempts))
            verdict.problems.push_back("the autoplay reported " + std::to_string(figures.memory.size()) +
                                       " attempts of " + std::to_string(figures.attempts));
    }

private:
    // A room never played counts as state 0, the same as one played but not cleared.
    int stateOf(int room) const
    {
        const auto found = figures.bestState.find(room);
        return found == figures.bestState.end() ? 0 : found->second;
    }

    // Names the ending for the tally from the trace's flags, with the shown state telling perfect
    // from complete and points from none. Caught is tested first, so it wins if several flags are
    // set.
    std::string endingName(int state) const
    {
        if (current.caught)
            return "caught";
        if (current.complete)
            return state == 3 ? "perfect" : "complete";
        return state > 0 ? "time over" : "time over without points";
    }

    void checkEnding(const std::string& name, int state)
    {
        // Exactly one ending must have been seen. With none or several no clear state can be
        // derived, so the remaining checks are skipped.
        const int endings = int(current.caught) + int(current.timeOver) + int(current.complete);
        if (endings != 1) {
            fail(name, "shows " + std::to_string(endings) + " endings (caught, time over, complete) in the trace");
            return;
        }
        // Caught keeps 0. Completing makes 3 without a trap hit and 2 with some; running out of
        // time makes 1 with points and 0 without.
        int expected = 0;
        if (current.complete)
            expected = current.traps == 0 ? 3 : 2;
        else if (current.timeOver)
            expected = current.score > 0 ? 1 : 0;
        // Being caught takes exactly three hits, and the last one must have reported 0 lives.
        if (current.caught && (current.traps != kLives || current.lastLife != 0))
            fail(name, "was caught after " + std::to_string(current.traps) + " trap hits, the last leaving " +
                           std::to_string(current.lastLife) + " lives");
        if (current.complete && current.traps >= kLives)
            fail(name, "was complete after " + std::to_string(current.traps) + " trap hits");
        if (state != expected)
            fail(name, "shows clear state " + std::to_string(state) + " for an ending that makes " +
                           std::to_string(expected));
    }

    void problem(const TraceEvent& event, const std::string& text)
    {
        verdict.problems.push_back("frame " + std::to_string(event.frame) + ": " + text);
    }
    void fail(const std::string& name, const std::string& text) { verdict.problems.push_back(name + " " + text); }

    SoakVerdict& verdict;
    SoakFigures& figures;
    Attempt current;
    long lastRoom = -1, lastState = -1;
};

// Averages the heap over the half-open range from..to; an empty range gives 0 instead of a
// division by zero.
double mean(const std::vector<MemorySample>& samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += samples[i].heapBytes;
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

} // namespace

// Adds the rows to the store before the integrity check runs, so after a false answer the store
// may be partly or wholly filled and shouldn't be used. SQLite's exceptions end here as text in
// problem.
bool readStore(const std::string& path, Store& store, std::string& problem)
{
    try {
        // Read-only opening doesn't create a missing database; that case throws and is reported
        // below.
        SQLite::Database database(path, SQLite::OPEN_READONLY);
        SQLite::Statement query(database, "SELECT stage_no, stage_state, stage_score FROM result ORDER BY stage_no");
        while (query.executeStep())
            store[query.getColumn(0).getInt()] = StoredResult{query.getColumn(1).getInt(), query.getColumn(2).getDouble()};
        SQLite::Statement check(database, "PRAGMA integrity_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
            problem = path + " fails its integrity check";
            return false;
        }
    } catch (const std::exception& error) {
        problem = "cannot read " + path + ": " + error.what();
        return false;
    }
    return true;
}

void checkAttempts(const std::vector<TraceEvent>& events, const SoakExpectations& expected, SoakVerdict& verdict)
{
    AttemptChecker checker(verdict);
    for (const TraceEvent& event : events) {
        // The highest frame of any event is kept, including those of kinds that no branch below
        // handles.
        verdict.figures.frames = std::max(verdict.figures.frames, event.frame);
        if (event.event == "stage")
            checker.onStage(event);
        else if (event.event == "jewel")
            checker.onJewel(event);
        else if (event.event == "miss" || event.event == "trap")
            checker.onMissOrTrap(event);
        else if (event.event == "result")
            checker.onResult(event);
        else if (event.event == "autoplay")
            checker.onAutoplay(event);
    }
    checker.finish(expected);
}

void checkStore(const Store& store, SoakVerdict& verdict)
{
    const SoakFigures& figures = verdict.figures;
    // Compares in both directions: each room played against its row, then each row against the
    // rooms played.
    for (const auto& [room, state] : figures.bestState) {
        const auto row = store.find(room);
        const long total = figures.bestTotal.at(room);
        if (row == store.end()) {
            // A missing row is accepted for a room whose best state and total are both 0.
            if (state > 0 || total > 0)
                verdict.problems.push_back("r.dat has no row for room " + std::to_string(room));
            continue;
        }
        if (row->second.state != state || row->second.score != static_cast<double>(total))
            verdict.problems.push_back("r.dat holds (" + std::to_string(row->second.state) + ", " +
                                       std::to_string(row->second.score) + ") for room " + std::to_string(room) +
                                       " where the results make (" + std::to_string(state) + ", " +
                                       std::to_string(total) + ")");
    }
    for (const auto& [room, row] : store) {
        if (!figures.bestState.count(room))
            verdict.problems.push_back("r.dat has a row for room " + std::to_string(room) + ", never played");
    }
}

// Compares memory after a warm-up, so that caches and first-time loading don't count as growth.
// Resident memory is judged by its peak, the heap by the means of the two halves that follow.
void checkMemory(SoakVerdict& verdict)
{
    SoakFigures& figures = verdict.figures;
    const std::vector<MemorySample>& samples = figures.memory;
    const std::size_t count = samples.size();
    if (count < kFewestMemorySamples) {
        verdict.problems.push_back("too few attempts (" + std::to_string(count) + ") to judge the memory");
        return;
    }
    // A quarter of the run, but at least 100 attempts where half the run allows it: 20 samples
    // give 10, 300 give 100 and 1000 give 250. With 1000, the halves are 250 to 624 and 625 to
    // 999.
    figures.warmUp = std::max(count / 4, std::min<std::size_t>(100, count / 2));
    const std::size_t middle = figures.warmUp + (count - figures.warmUp) / 2;

    // The last warm-up sample is the baseline. The minimum sample count makes warmUp at least 10,
    // so the index can't fall below 0.
    figures.residentAtWarmUp = samples[figures.warmUp - 1].residentKilobytes;
    figures.residentMax = 0;
    for (std::size_t i = figures.warmUp; i < count; ++i)
        figures.residentMax = std::max(figures.residentMax, samples[i].residentKilobytes);
    const double residentLimit = figures.residentAtWarmUp * kResidentGrowth + kResidentAllowanceKilobytes;
    if (figures.residentAtWarmUp <= 0)
        verdict.problems.push_back("the resident memory was not reported");
    else if (static_cast<double>(figures.residentMax) > residentLimit)
        verdict.problems.push_back("the resident memory grew from " + std::to_string(figures.residentAtWarmUp) +
                                   " kB after the warm-up to " + std::to_string(figures.residentMax) + " kB");

    figures.heapEarly = mean(samples, figures.warmUp, middle);
    figures.heapLate = mean(samples, middle, count);
    // The allowance grows with the run because of the record kept per attempt: 1000 attempts may
    // add 262144 + 64000 = 326144 bytes.
    const double heapLimit = kHeapAllowanceBytes + kHeapBytesPerAttempt * static_cast<double>(count);
    if (figures.heapEarly <= 0)
        verdict.problems.push_back("the heap in use was not reported");
    else if (figures.heapLate - figures.heapEarly > heapLimit)
        verdict.problems.push_back("the heap in use grew by " +
                                   std::to_string(std::lround(figures.heapLate - figures.heapEarly)) +
                                   " bytes from the first half of the run after the warm-up to the second");
}

// An empty problems list in the returned verdict means that every check passed.
SoakVerdict checkSoak(const std::vector<TraceEvent>& events, const Store& store, const SoakExpectations& expected)
{
    SoakVerdict verdict;
    checkAttempts(events, expected, verdict);
    checkStore(store, verdict);
    checkMemory(verdict);
    return verdict;
}

} // namespace soak
