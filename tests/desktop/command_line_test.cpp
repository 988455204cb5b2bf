// The command line of quibo: every option with its value, both spellings, and what is refused (the
// autoplay options' refusals among the rest).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/room/MyStageCatalogue.h"
#include "platform/shell/script/CommandLine.h"
#include "platform/shell/script/Usage.h"

using shell::CommandLineResult;
using shell::RunOptions;
using shell::parseCommandLine;
using Action = CommandLineResult::Action;

// Feeds argument lists, without the program's name, to parseCommandLine and checks the action,
// options and error text that come back. Where options are given, they are read only once the
// action is asserted to be Run; a refusal is known by Error and a fragment of its message. The
// room range comes from MyStageCatalogue rather than from the arguments, so the parser and
// usageText both follow what the catalogue holds at the time of the call.
TEST(CommandLine, DefaultsAreAWindowOf540By720)
{
    const CommandLineResult result = parseCommandLine({});
    ASSERT_EQ(result.action, Action::Run);
    const RunOptions& o = result.options;
    EXPECT_EQ(o.video, RunOptions::Video::Window);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.fixedStep);
    // 0 can mean that no --frames was given, since RefusesWhatItCannotUse has --frames 0 refused.
    EXPECT_EQ(o.frames, 0u);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.room);
    EXPECT_FALSE(o.language);
    EXPECT_TRUE(o.dataDir.empty() && o.script.empty() && o.trace.empty() && o.screenshot.empty());
}

TEST(CommandLine, ReadsEveryOption)
{
    const CommandLineResult result = parseCommandLine(
        {"--data-dir", "/tmp/q", "--lang", "ja", "--size", "1080x2340", "--video", "offscreen", "--fixed-step",
         "--frames", "90", "--seed", "4294967295", "--room", "15", "--script", "s.txt", "--trace", "-",
         "--screenshot", "out.png"});
    ASSERT_EQ(result.action, Action::Run) << result.error;
    const RunOptions& o = result.options;
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.language, RunOptions::Language::Japanese);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2340);
    EXPECT_EQ(o.video, RunOptions::Video::Offscreen);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.frames, 90u);
    // The largest value of 32 bits; one more, 4294967296, is refused further down.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.room, 15);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.screenshot, "out.png");
}

TEST(CommandLine, TakesValuesAfterAnEqualsSign)
{
    const CommandLineResult result = parseCommandLine({"--video=none", "--size=720x960", "--lang=en", "--seed=0"});
    ASSERT_EQ(result.action, Action::Run) << result.error;
    EXPECT_EQ(result.options.video, RunOptions::Video::None);
    EXPECT_EQ(result.options.width, 720);
    EXPECT_EQ(result.options.height, 960);
    EXPECT_EQ(result.options.language, RunOptions::Language::English);
    EXPECT_EQ(result.options.seed, 0u);
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse)
{
    EXPECT_EQ(parseCommandLine({"--size", "1x1", "--help"}).action, Action::Help);
    EXPECT_EQ(parseCommandLine({"-h"}).action, Action::Help);
    // --bogus alone is refused, yet after --version it changes nothing.
    EXPECT_EQ(parseCommandLine({"--version", "--bogus"}).action, Action::Version);
    EXPECT_NE(shell::usageText("quibo").find("--screenshot FILE"), std::string::npos);
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // the name.
    EXPECT_EQ(shell::versionText().rfind("quibo ", 0), 0u);
}

// The rooms --room may start are the catalogue's, and --help says which.
TEST(CommandLine, RoomsAreTheCataloguesWhateverItHolds)
{
    struct Case {
        int rooms;
        const char* room;
        bool accepted;
    };
    // The creators build nothing; only their number matters to the range.
    const MyStageCatalogue::Create anyRoom = [](const StageFrame&) -> MyAbstractStageLayer* { return nullptr; };
    for (const Case c : {Case{16, "15", true}, Case{16, "16", false}, Case{20, "16", true}, Case{20, "19", true},
                         Case{20, "20", false}, Case{1, "0", true}, Case{1, "1", false}}) {
        SCOPED_TRACE(std::to_string(c.rooms) + " rooms, --room " + c.room);
        // Nothing hands this object to the parser or to usageText, so it has to be made before
        // both calls and, being named, it lives until the round ends.
        const MyStageCatalogue::Replacement rooms(std::vector<MyStageCatalogue::Create>(c.rooms, anyRoom));
        // Rooms count from 0, so 16 of them give "0 to 15", and --room 16 is the first one
        // refused.
        const std::string range = "0 to " + std::to_string(c.rooms - 1);
        const CommandLineResult result = parseCommandLine({"--room", c.room});
        // Two booleans are compared, so a refused good room and an accepted bad one both fail.
        EXPECT_EQ(result.action == Action::Error, !c.accepted);
        if (!c.accepted) {
            EXPECT_NE(result.error.find(range), std::string::npos) << result.error;
        }
        EXPECT_NE(shell::usageText("quibo").find("room N (" + range + ")"), std::string::npos);
    }
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    struct Case {
        std::vector<std::string> arguments;
        // A fragment that the error text has to contain, not the whole message.
        const char* complaint;
    };
    // The --room rows count on the catalogue's own 16 rooms and have to change with it. nan is a
    // case of its own: it is neither below 0 nor above 1, so a range check written that way would
    // let it through. In the rows without --autoplay the values of --attempts and --mistakes are
    // good; what is refused is the missing option.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"room"}, "unknown option room"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "540"}, "WxH"},
        {{"--size", "0x720"}, "WxH"},
        {{"--size", "540x-720"}, "WxH"},
        {{"--size", "9000x720"}, "WxH"},
        {{"--size", "540x720x3"}, "WxH"},
        {{"--video", "gpu"}, "window, offscreen or none"},
        {{"--lang", "fr"}, "en or ja"},
        {{"--frames", "0"}, "above 0"},
        {{"--frames", "-5"}, "above 0"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--room", "16"}, "0 to 15"},
        {{"--room", "-1"}, "0 to 15"},
        {{"--room", "3.5"}, "0 to 15"},
        {{"--data-dir="}, "needs a directory"},
        {{"--script", ""}, "needs a file"},
        {{"--fixed-step=yes"}, "takes no value"},
        {{"--video", "none", "--screenshot", "a.png"}, "needs a frame"},
        {{"--autoplay", "--attempts", "0"}, "above 0"},
        {{"--autoplay", "--attempts", "-3"}, "above 0"},
        {{"--autoplay", "--attempts", "many"}, "above 0"},
        {{"--autoplay", "--mistakes", "1.5"}, "from 0 to 1"},
        {{"--autoplay", "--mistakes", "-0.1"}, "from 0 to 1"},
        {{"--autoplay", "--mistakes", "nan"}, "from 0 to 1"},
        {{"--autoplay", "--mistakes", "0.2x"}, "from 0 to 1"},
        {{"--autoplay", "--mistakes", ""}, "from 0 to 1"},
        {{"--autoplay=yes"}, "takes no value"},
        {{"--attempts", "5"}, "go with --autoplay"},
        {{"--mistakes", "0.5"}, "go with --autoplay"},
        {{"--autoplay", "--script", "s.txt"}, "use one of them"},
    };
    for (const Case& c : cases) {
        std::string line;   // the case's whole command line, to name it when it fails
        // The quotes keep an empty argument visible, as in '--script' ''.
        for (const std::string& argument : c.arguments)
            line += (line.empty() ? "" : " ") + ("'" + argument + "'");
        SCOPED_TRACE(line);
        const CommandLineResult result = parseCommandLine(c.arguments);
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(result.action, Action::Error);
        EXPECT_NE(result.error.find(c.complaint), std::string::npos) << result.error;
    }
}
