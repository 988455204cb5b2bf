#pragma once

#include <string>
#include <vector>

#include "game/result/MySaveFault.h"

namespace engine {
struct FileUpdateResult;
}

namespace shell {

// What the player is told of a data file that could not be rewritten.
MySaveFault faultOf(const engine::FileUpdateResult& result);

// The local stand-in for the online leaderboard: the best scores posted to each board, with the
// time each was first reached, kept in a small text file in the data directory. A score already on
// the board is not added twice (the game posts its total after every attempt). Two games on one
// directory keep both players' scores: each post merges into what the file holds now, under a lock.
class Leaderboard {
public:
    static constexpr const char* kFileName = "leaderboard.txt";
    static constexpr std::size_t kKeptPerBoard = 10;

    struct Entry {
        std::string board;
        double score = 0;
        long long time = 0;   // seconds since 1970, UTC

        bool operator==(const Entry& other) const
        {
            return board == other.board && score == other.score && time == other.time;
        }
    };

    // Reads the file at `path` when it exists; unreadable lines are skipped (one log line). Anything
    // but a regular file there (a named pipe, a directory) is left alone: the board is kept in memory
    // only, with one log line.
    explicit Leaderboard(std::string path);

    // Records a post and writes the file, merged with what other games wrote to it meanwhile; false
    // when the file cannot be written (the post is still kept for this run, and written with the
    // next post that goes through). lastFault() then says why.
    bool post(const std::string& board, double score, long long time);
    MySaveFault lastFault() const { return writeFault; }
    // Best first; every board when `board` is null.
    std::vector<Entry> top(const char* board) const;

    // The file's lines: score, time and board separated by tabs.
    static std::vector<Entry> parse(const std::string& text, int* skippedLines = nullptr);
    static std::string serialize(const std::vector<Entry>& entries);
    // The text the Ranking dialog shows.
    static std::string describe(const std::vector<Entry>& entries, bool japanese);

private:
    void keepBest();
    static std::vector<Entry> bestOf(std::vector<Entry> all);

    std::string path;
    std::vector<Entry> entries;
    bool refused = false;   // the path is no regular file: never read or written
    MySaveFault writeFault = MySaveFault::none;
};

} // namespace shell
