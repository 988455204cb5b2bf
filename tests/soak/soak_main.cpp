// soak_run: plays thousands of attempts with quibo's autoplay and checks what happened.
//
//   soak_run --quibo PATH --attempts N --mistakes P --seed S [--rooms R] [--keep]
//
// Runs `quibo --video none --fixed-step --autoplay --mistakes P --attempts N --seed S` on a fresh
// data directory with a trace, then checks the trace and "r.dat" (SoakChecks.h) and prints what
// the run did: attempts, rooms, endings, frames, time, memory. The program's exit status must be 0
// and its error output free of sanitizer reports. The run's files are kept when a check fails (or
// with --keep) and their directory named.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SoakChecks.h"
#include "SoakTrace.h"
#include "support/TempDir.h"

// Runs one soak from start to end: the options become a quibo command line, the child runs to its
// finish, and only then are its error output, trace and result store read back from a temporary
// directory. Complaints from each of these steps and from the soak checks gather in one list, so a
// run that exits badly still has its files examined and its figures printed. An empty list gives
// exit status 0, anything in it 1, and unusable options 2.
extern char** environ;

namespace {

// The attempts, mistakes and seed stay text because they go to quibo exactly as typed. The
// attempts are also converted to a number for the checks, while rooms is used by the checks alone
// and is not passed on.
struct Arguments {
    std::string quibo;
    std::string attempts = "2000";
    std::string mistakes = "0.2";
    std::string seed = "1";
    int rooms = 16;
    bool keep = false;
};

// An unknown option, a missing value, no program path or an attempt count that does not read as a
// positive number answers false. "--attempts abc" converts to 0 and is refused. When an option is
// repeated, the last value stands.
bool readArguments(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Handled before the value is fetched, since this option takes none and would otherwise
        // swallow the option after it.
        if (option == "--keep") {
            arguments.keep = true;
            continue;
        }
        // An option in last place has no value: with argc 3 and "--seed" at i = 2, 2 + 1 >= 3
        // refuses it.
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (option == "--quibo")
            arguments.quibo = value;
        else if (option == "--attempts")
            arguments.attempts = value;
        else if (option == "--mistakes")
            arguments.mistakes = value;
        else if (option == "--seed")
            arguments.seed = value;
        else if (option == "--rooms")
            arguments.rooms = std::atoi(value.c_str());
        else
            return false;
    }
    return !arguments.quibo.empty() && std::atoi(arguments.attempts.c_str()) > 0;
}

// Runs the program with its output in files; answers its exit status, -1 when it did not exit.
int runProgram(const std::vector<std::string>& command, const std::string& outFile, const std::string& errFile)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // These pointers lead into the strings of `command`, which must stay alive and unchanged until
    // the spawn returns.
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    // The argument array has no length of its own; this null marks its end.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The first argument is taken as a path, with no search through PATH. The child inherits this
    // process's environment, so settings made for the soak reach quibo too.
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns its error number instead of setting errno, so the message is built from
    // the return value.
    if (spawned != 0) {
        std::cerr << "soak: cannot start " << command[0] << ": " << std::strerror(spawned) << "\n";
        return -1;
    }
    int status = 0;
    // A signal arriving here can interrupt the wait while the child is still running; only that
    // case tries again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // Death by signal leaves no exit status, so the signal is named here before the caller gets
    // the plain -1.
    if (WIFSIGNALED(status)) {
        std::cerr << "soak: " << command[0] << " ended by signal " << WTERMSIG(status) << "\n";
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of the error output that a sanitizer writes when it finds something.
std::vector<std::string> sanitizerReports(const std::string& errors)
{
    // Matches anywhere in the line, since a source position or process number can precede these
    // words. Only the matching lines are taken; the stack traces below them stay in the error
    // file.
    std::vector<std::string> found;
    std::istringstream lines(errors);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("runtime error:") != std::string::npos || line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos || line.find("WARNING: ThreadSanitizer") != std::string::npos)
            found.push_back(line);
    }
    return found;
}

void report(const soak::SoakFigures& figures, double seconds)
{
    // Play time counts 3600 frames to the minute, 60 a second: 216000 frames print as 60.0
    // minutes.
    std::printf("soak: %d attempts in %zu rooms, %lu frames (%.1f minutes of play) in %.1f s\n", figures.attempts,
                figures.rooms.size(), figures.frames, static_cast<double>(figures.frames) / 3600.0, seconds);
    std::printf("soak: endings:");
    for (const auto& [ending, count] : figures.endings)
        std::printf(" %s %d;", ending.c_str(), count);
    std::printf("\n");
    // front() and back() need at least one sample, so a run without any prints no memory lines.
    if (!figures.memory.empty()) {
        std::printf("soak: resident memory %ld kB after the first attempt, %ld kB after the warm-up of %zu "
                    "attempts, at most %ld kB after it, %ld kB at the end\n",
                    figures.memory.front().residentKilobytes, figures.residentAtWarmUp, figures.warmUp,
                    figures.residentMax, figures.memory.back().residentKilobytes);
        std::printf("soak: heap in use %.0f bytes on average in the first half after the warm-up, %.0f in the "
                    "second\n",
                    figures.heapEarly, figures.heapLate);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!readArguments(argc, argv, arguments)) {
        std::cerr << "usage: soak_run --quibo PATH [--attempts N] [--mistakes P] [--seed S] [--rooms R] [--keep]\n";
        return 2;
    }

    namespace fs = std::filesystem;
    // The optional lets a failed construction be caught here while the directory object lives on
    // to the end of main, past the last use of its files.
    std::optional<testsupport::TempDir> run;
    try {
        run.emplace("quibo-soak");
    } catch (const std::exception& error) {
        std::cerr << "soak: cannot make a temporary directory: " << error.what() << "\n";
        return 1;
    }
    const fs::path dir = run->path();
    const std::string trace = (dir / "trace.jsonl").string();
    const std::string data = (dir / "data").string();
    const std::vector<std::string> command = {
        arguments.quibo, "--video", "none", "--fixed-step", "--autoplay", "--mistakes", arguments.mistakes,
        "--attempts", arguments.attempts, "--seed", arguments.seed, "--data-dir", data, "--trace", trace};

    // The steady clock keeps the measured time right if the system's clock is set during a long
    // run.
    const auto started = std::chrono::steady_clock::now();
    const int status = runProgram(command, (dir / "out.txt").string(), (dir / "err.txt").string());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::vector<std::string> problems;
    // Covers the -1 of a program that could not be started or was killed, as well as its own
    // failing statuses.
    if (status != 0)
        problems.push_back("quibo exited with status " + std::to_string(status));
    for (const std::string& line : sanitizerReports(readText((dir / "err.txt").string())))
        problems.push_back("sanitizer: " + line);

    std::ifstream traceFile(trace);
    const std::vector<soak::TraceEvent> events = soak::readTrace(traceFile, problems);
    soak::Store store;
    std::string storeProblem;
    // A store that cannot be read adds its reason, and the checks still go on with whatever
    // `store` holds.
    if (!soak::readStore((fs::path(data) / "r.dat").string(), store, storeProblem))
        problems.push_back(storeProblem);
    soak::SoakExpectations expected;
    expected.attempts = std::atoi(arguments.attempts.c_str());
    expected.rooms = arguments.rooms;
    const soak::SoakVerdict verdict = soak::checkSoak(events, store, expected);
    // Appended last, so trouble with the run itself is printed ahead of what the checks found.
    problems.insert(problems.end(), verdict.problems.begin(), verdict.problems.end());

    report(verdict.figures, seconds);
    // Caps the printed list: with 45 problems, 40 are shown and the closing line counts 5 more.
    constexpr std::size_t kShown = 40;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i)
        std::printf("soak: PROBLEM: %s\n", problems[i].c_str());
    if (problems.size() > kShown)
        std::printf("soak: ... and %zu problems more\n", problems.size() - kShown);

    // Must come before main returns, while the directory object still exists to be told to leave
    // its files.
    if (!problems.empty() || arguments.keep) {
        run->keep();
        std::printf("soak: the run's files are in %s\n", dir.c_str());
    }
    return problems.empty() ? 0 : 1;
}
