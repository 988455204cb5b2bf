// quibo's autoplay options on the command line, and the program playing by itself. What the command
// line refuses, autoplay options included, is in command_line_test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/script/CommandLine.h"
#include "platform/shell/script/Usage.h"
#include "quibo_process.h"
#include "support/TempDir.h"

using shell::CommandLineResult;
using shell::parseCommandLine;
using Action = CommandLineResult::Action;

namespace {

TEST(AutoplayCommandLine, ReadsTheAutoplayOptions)
{
    const CommandLineResult plain = parseCommandLine({});
    EXPECT_FALSE(plain.options.autoplay);
    EXPECT_EQ(plain.options.attempts, 0);
    EXPECT_EQ(plain.options.mistakes, 0);

    const CommandLineResult result = parseCommandLine({"--autoplay", "--attempts", "2000", "--mistakes=0.25"});
    ASSERT_EQ(result.action, Action::Run) << result.error;
    EXPECT_TRUE(result.options.autoplay);
    EXPECT_EQ(result.options.attempts, 2000);
    EXPECT_DOUBLE_EQ(result.options.mistakes, 0.25);

    for (const char* chance : {"0", "1", ".5", "1.0"})
        EXPECT_EQ(parseCommandLine({"--autoplay", "--mistakes", chance}).action, Action::Run) << chance;
    EXPECT_NE(shell::usageText("quibo").find("--mistakes P"), std::string::npos);
}

// The real program: it plays its attempts, says how each ended in the trace, exits by itself, and
// the same seed plays the same run.
TEST(AutoplayProgram, PlaysItsAttemptsAndRepeatsARunWithTheSameSeed)
{
    if (desktoptest::quiboExecutable().empty())
        GTEST_SKIP() << "built without the quibo program";
    const auto play = [](const testsupport::TempDir& dir) {
        const desktoptest::ProcessResult result = desktoptest::runProcess(
            desktoptest::quiboExecutable(),
            {"--video", "none", "--fixed-step", "--autoplay", "--attempts", "3", "--mistakes", "0.3", "--seed", "8",
             "--data-dir", dir.file("data"), "--trace", "trace.jsonl"},
            dir.path());
        EXPECT_EQ(result.status, 0) << result.err;
        return desktoptest::readLines(dir.file("trace.jsonl"));
    };
    const testsupport::TempDir first, second;
    const std::vector<std::string> trace = play(first);

    const std::vector<std::string> results = desktoptest::eventsOf(trace, "result");
    const std::vector<std::string> attempts = desktoptest::eventsOf(trace, "autoplay");
    ASSERT_EQ(results.size(), 3u);
    ASSERT_EQ(attempts.size(), 3u);
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        EXPECT_EQ(desktoptest::numberField(attempts[i], "attempt"), static_cast<long>(i + 1));
        EXPECT_EQ(desktoptest::numberField(attempts[i], "room"), desktoptest::numberField(results[i], "room"));
        EXPECT_EQ(desktoptest::numberField(attempts[i], "state"), desktoptest::numberField(results[i], "state"));
        EXPECT_GT(desktoptest::numberField(attempts[i], "vmRSS"), 0);
        EXPECT_GT(desktoptest::numberField(attempts[i], "heap"), 0);
    }
    EXPECT_EQ(desktoptest::numberField(results[0], "room"), 0) << "the first open room";
    EXPECT_FALSE(desktoptest::eventsOf(trace, "jewel").empty());

    // The memory figures differ from run to run; everything the game did does not.
    const auto withoutMemory = [](std::vector<std::string> lines) {
        std::vector<std::string> kept;
        for (const std::string& line : lines)
            if (line.find("\"event\":\"autoplay\"") == std::string::npos)
                kept.push_back(line);
        return kept;
    };
    EXPECT_EQ(withoutMemory(play(second)), withoutMemory(trace));
}

} // namespace
