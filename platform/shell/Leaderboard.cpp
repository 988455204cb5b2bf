/*
 * Keeps each board's best scores in memory and in a text file of tab-separated lines. The
 * constructor reads the file through parse(), and post() adds an entry, then merges memory with
 * the file's present content under a lock and writes the result through serialize(). Both paths go
 * through bestOf(), which sets the order, drops repeated scores and limits each board. top() and
 * describe() work from entries already held and do not touch the file.
 */
#include "platform/shell/Leaderboard.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LockedFileUpdate.h"

namespace shell {

namespace {

// Board names come from the game; tabs and line breaks would break the file's lines.
std::string flatten(std::string text)
{
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

std::string formatScore(double score)
{
    char text[40];
    if (std::floor(score) == score && std::fabs(score) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", score);
    else
        std::snprintf(text, sizeof text, "%.2f", score);
    return text;
}

std::string formatDate(long long time)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    // localtime_r returns null when the year does not fit its result, which a damaged time in the
    // file can cause. The date is in the player's time zone, though the stored time is UTC.
    if (!localtime_r(&seconds, &local))
        return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

MySaveFault faultOf(const engine::FileUpdateResult& result)
{
    using Outcome = engine::FileUpdateResult::Outcome;
    // The outcome settles success and a lock timeout; the other two outcomes are told apart by the
    // errno value below.
    switch (result.outcome) {
    case Outcome::written:
        return MySaveFault::none;
    case Outcome::lockTimedOut:
        return MySaveFault::locked;
    case Outcome::unreadable:
    case Outcome::failed:
        break;
    }
    switch (result.error) {
    case ENOSPC:
    case EDQUOT:
        return MySaveFault::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return MySaveFault::readOnly;
    default:
        return MySaveFault::notWritten;
    }
}

Leaderboard::Leaderboard(std::string path_) : path(std::move(path_))
{
    // Checked before reading, since opening a named pipe could wait for a writer. `refused` then
    // makes post() stop short of the file as well.
    if (engine::FileUtils::isNonRegularFile(path)) {
        engine::log("the leaderboard %s is not a regular file; scores will be kept only while the game runs",
                    path.c_str());
        refused = true;
        return;
    }
    const std::optional<std::string> text = engine::FileUtils::getInstance()->readText(path);
    if (!text)
        return;
    int skipped = 0;
    entries = parse(*text, &skipped);
    if (skipped > 0)
        engine::log("skipped %d unreadable line(s) of %s", skipped, path.c_str());
    // The file may hold repeated scores, another order or too many lines, so what was read is
    // brought into the usual form.
    keepBest();
}

std::vector<Leaderboard::Entry> Leaderboard::parse(const std::string& text, int* skippedLines)
{
    std::vector<Entry> parsed;
    int skipped = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line break is still read; `start` then lies past the end and the
        // loop stops.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;

        const std::size_t tab1 = line.find('\t');
        // Without a first tab the second counts as missing too. The board is everything after the
        // second tab, so "1200\t50\tRoom 3" gives score 1200, time 50 and board "Room 3".
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        Entry entry;
        bool ok = tab2 != std::string::npos;
        if (ok) {
            const char* const scoreEnd = line.data() + tab1;
            const auto scoreRead = engine::fromChars(line.data(), scoreEnd, entry.score);
            const char* const timeEnd = line.data() + tab2;
            const auto timeRead = std::from_chars(line.data() + tab1 + 1, timeEnd, entry.time);
            entry.board = line.substr(tab2 + 1);
            // Both numbers must fill their fields completely, so "12x" is refused. Infinity and
            // NaN are refused as well: a NaN compares false with everything and would upset the
            // sort in bestOf().
            ok = scoreRead.ec == std::errc() && scoreRead.ptr == scoreEnd && timeRead.ec == std::errc() &&
                 timeRead.ptr == timeEnd && std::isfinite(entry.score);
        }
        if (ok)
            parsed.push_back(std::move(entry));
        else
            ++skipped;
    }
    if (skippedLines)
        *skippedLines = skipped;
    return parsed;
}

std::string Leaderboard::serialize(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& entry : entries) {
        char numbers[80];
        // 17 significant digits bring a double back exactly. A score read again from the file
        // therefore equals the one in memory, and bestOf() can recognise it as a repeat.
        std::snprintf(numbers, sizeof numbers, "%.17g\t%lld\t", entry.score, entry.time);
        text += numbers;
        text += flatten(entry.board);
        text += '\n';
    }
    return text;
}

void Leaderboard::keepBest()
{
    entries = bestOf(std::move(entries));
}

// Per board: best score first, the earliest time a score was reached, at most kKeptPerBoard.
std::vector<Leaderboard::Entry> Leaderboard::bestOf(std::vector<Entry> all)
{
    // Equal scores of one board end up side by side with the earliest first, so the loop below
    // keeps the first and skips the rest. 500 at time 20, 500 at time 10 and 300 at time 5 become
    // 500 at 10 and 300 at 5.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        if (a.board != b.board)
            return a.board < b.board;
        if (a.score != b.score)
            return a.score > b.score;
        return a.time < b.time;
    });
    std::vector<Entry> kept;
    std::map<std::string, std::size_t> perBoard;
    for (const Entry& entry : all) {
        if (!kept.empty() && kept.back().board == entry.board && kept.back().score == entry.score)
            continue;
        if (perBoard[entry.board]++ < kKeptPerBoard)
            kept.push_back(entry);
    }
    return kept;
}

bool Leaderboard::post(const std::string& board, double score, long long time)
{
    if (!std::isfinite(score))
        return false;
    // Stored in memory before anything can fail, so the post counts for this run even when the
    // file is refused or not written. The name is flattened here too, to match what parse() later
    // returns for it.
    entries.push_back(Entry{flatten(board), score, time});
    keepBest();
    if (refused)
        return false;
    // Another game on the same directory may have posted since this one read the file: its scores
    // are read again and kept beside this run's.
    std::vector<Entry> merged;
    const engine::FileUpdateResult result =
        engine::updateFileUnderLock(path, [&](const std::optional<std::string>& stored) {
            // With 900 and 700 in memory and 800 and 700 in the file, the board becomes 900, 800,
            // 700: this run's earlier posts that are also in the file fall out as repeats.
            merged = stored ? parse(*stored) : std::vector<Entry>();
            merged.insert(merged.end(), entries.begin(), entries.end());
            merged = bestOf(std::move(merged));
            return serialize(merged);
        });
    writeFault = faultOf(result);
    if (!result.ok()) {
        engine::logOnce("leaderboard-write:" + path, "cannot write the leaderboard %s: %s", path.c_str(),
                        result.outcome == engine::FileUpdateResult::Outcome::lockTimedOut
                            ? "another program holds its lock"
                            : std::strerror(result.error));
        return false;
    }
    // Taken over only after a successful write. After a failure `entries` still holds this run's
    // posts, and the next post offers them again.
    entries = std::move(merged);
    return true;
}

std::vector<Leaderboard::Entry> Leaderboard::top(const char* board) const
{
    std::vector<Entry> chosen;
    for (const Entry& entry : entries) {
        if (!board || entry.board == board)
            chosen.push_back(entry);
    }
    // `entries` is ordered by board first, so with a null `board` the scores of several boards
    // have to be sorted together. The limit of ten then applies to the whole list, not to each
    // board.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (chosen.size() > kKeptPerBoard)
        chosen.resize(kKeptPerBoard);
    return chosen;
}

std::string Leaderboard::describe(const std::vector<Entry>& entries, bool japanese)
{
    if (entries.empty())
        return japanese ? "まだスコアがありません。\n部屋をクリアすると合計スコアが載ります。"
                        : "No scores yet.\nClear a room to post your total score.";
    std::string text;
    int place = 1;
    for (const Entry& entry : entries) {
        if (!text.empty())
            text += '\n';
        text += std::to_string(place++) + ".  " + formatScore(entry.score) + "   " + formatDate(entry.time);
    }
    return text;
}

} // namespace shell
