#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// Everything the command line can ask of a run of the game (the page passes one too).
struct RunOptions {
    enum class Video { Window, Offscreen, None };
    enum class Language { English, Japanese };

    Video video = Video::Window;
    int width = 540;                      // frame size in pixels
    int height = 720;
    bool sizeGiven = false;               // --size was given (else a window takes its last size)
    bool fixedStep = false;               // every frame advances exactly the animation interval
    unsigned long frames = 0;             // exit after this many frames; 0: no limit
    std::optional<std::uint32_t> seed;    // the random generator's seed instead of the time
    std::optional<int> room;              // start straight in this room
    std::optional<Language> language;     // else the locale environment
    std::string dataDir;                  // empty: $QUIBO_DATA_DIR, then the XDG data directory
    std::string script;
    std::string trace;                    // "-": standard output
    std::string screenshot;
    bool analytics = false;               // keep the game's analytics events in analytics.log
    bool autoplay = false;                // the game plays itself (see autoplay/Autoplayer.h)
    int attempts = 0;                     // with autoplay: exit after this many attempts; 0: no limit
    double mistakes = 0;                  // with autoplay: the chance that a touch is a mistake
};

struct CommandLineResult {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    RunOptions options;
    std::string error;                    // for Action::Error
};

// Reads the arguments after the program name. Options take their value as the next argument or
// after '=' (--size=720x960). Sizes and counts are checked; the first problem ends the reading.
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments);

std::string versionText();

// The exit status of a command line that cannot be run.
constexpr int kExitUsage = 2;

// Answers what the command line asks without a game: the help or the version on standard output,
// or the error on standard error, followed by `errorHint` when it is not empty. Returns the exit
// status then (0, or kExitUsage for an error); nothing when the game is to run.
std::optional<int> answerWithoutRunning(const CommandLineResult& line, const std::string& errorHint);

} // namespace shell
