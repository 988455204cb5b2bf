// The script reader: every command and its values, comments and blank lines, and the first line it
// cannot understand, reported by number. Any bytes at all must be safe to hand it.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/shell/script/ScriptParser.h"

using shell::parseScript;
using shell::ScriptCommand;
using shell::ScriptKey;
using Kind = ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommand)
{
    // Each line holds one command, so positions can be checked below. The numbers cover a
    // fraction, a negative coordinate and an exponent: 1e2 has to come out as 100.
    const shell::ScriptParseResult result = parseScript(
        "wait 30\n"
        "tap 227 177.5\n"
        "down -3 1e2\n"
        "move 10 20\n"
        "up 10 20\n"
        "key back\n"
        "key menu\n"
        "key enter\n"
        "wait-for scene 1\n"
        "wait-for mode 3\n"
        "screenshot shots/title.png\n"
        "quit\n");
    ASSERT_TRUE(result.ok()) << result.error;
    // Asserted rather than expected, because the checks below index up to c[11] and would read
    // past the end of a shorter list.
    ASSERT_EQ(result.commands.size(), 12u);

    const auto& c = result.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(c[1].x, 227);
    EXPECT_FLOAT_EQ(c[1].y, 177.5f);
    EXPECT_EQ(c[2].kind, Kind::Down);
    EXPECT_FLOAT_EQ(c[2].x, -3);
    EXPECT_FLOAT_EQ(c[2].y, 100);
    EXPECT_EQ(c[3].kind, Kind::Move);
    EXPECT_EQ(c[4].kind, Kind::Up);
    EXPECT_EQ(c[5].key, ScriptKey::Back);
    EXPECT_EQ(c[6].key, ScriptKey::Menu);
    EXPECT_EQ(c[7].key, ScriptKey::Enter);
    EXPECT_EQ(c[8].kind, Kind::WaitForScene);
    EXPECT_EQ(c[8].value, 1);
    EXPECT_EQ(c[9].kind, Kind::WaitForMode);
    EXPECT_EQ(c[9].value, 3);
    EXPECT_EQ(c[10].kind, Kind::Screenshot);
    EXPECT_EQ(c[10].file, "shots/title.png");
    EXPECT_EQ(c[11].kind, Kind::Quit);
    for (std::size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(c[i].line, static_cast<int>(i) + 1);
}

TEST(ScriptParser, SkipsCommentsBlankLinesAndCarriageReturns)
{
    const shell::ScriptParseResult result = parseScript(
        "# the title\r\n"
        "\r\n"
        "   \t  \n"
        "wait-for scene 0   # settled\r\n"
        "\ttap 1 2#no space before the comment\n"
        "quit");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 3u);
    EXPECT_EQ(result.commands[0].line, 4);
    EXPECT_EQ(result.commands[1].kind, Kind::Tap);
    EXPECT_EQ(result.commands[1].line, 5);
    EXPECT_EQ(result.commands[2].line, 6);
}

TEST(ScriptParser, EmptyTextIsAnEmptyScript)
{
    // A text with nothing to do is a success with no commands, not an error.
    for (const char* text : {"", "\n\n", "# only a comment"}) {
        const shell::ScriptParseResult result = parseScript(text);
        EXPECT_TRUE(result.ok()) << text;
        EXPECT_TRUE(result.commands.empty()) << text;
    }
}

TEST(ScriptParser, ReportsTheFirstMalformedLine)
{
    struct Case {
        const char* line;
        const char* complaint;   // a part of the message
    };
    // Several values sit just outside a limit: scene 4 and -2 around the range -1 to 3, mode 11
    // above 10. Others, such as nan, inf and 0x10, are forms the C library's strtod would take as
    // numbers, so the reader has to refuse them itself. The last case shows that commands are
    // case-sensitive.
    const Case cases[] = {
        {"tapp 1 2", "unknown command \"tapp\""},
        {"wait", "wait N"},
        {"wait -1", "whole number"},
        {"wait 2.5", "whole number"},
        {"wait 100000001", "whole number"},
        {"wait 12abc", "whole number"},
        {"tap 1", "tap X Y"},
        {"tap 1 2 3", "tap X Y"},
        {"tap x 2", "numbers"},
        {"down nan 2", "numbers"},
        {"move inf 2", "numbers"},
        {"up 1 100001", "numbers"},
        {"tap 0x10 2", "numbers"},
        {"key", "key back|menu|enter|space|up|down|left|right|tab|help"},
        {"key home", "back, menu, enter, space, up, down, left, right, tab or help"},
        {"wait-for scene", "wait-for scene N"},
        {"wait-for room 1", "wait-for scene N"},
        {"wait-for scene 4", "from -1 to 3"},
        {"wait-for scene -2", "from -1 to 3"},
        {"wait-for mode 11", "from 0 to 10"},
        {"screenshot", "screenshot FILE"},
        {"screenshot a b", "screenshot FILE"},
        {"quit now", "nothing after it"},
        {"Wait 1", "unknown command"},
    };
    for (const Case& c : cases) {
        // The bad line is always third, after a good command and a comment, so errorLine must be 3
        // with the comment counted.
        const std::string text = std::string("wait 1\n# fine so far\n") + c.line + "\nquit\n";
        const shell::ScriptParseResult result = parseScript(text);
        EXPECT_FALSE(result.ok()) << c.line;
        EXPECT_EQ(result.errorLine, 3) << c.line;
        EXPECT_NE(result.error.find(c.complaint), std::string::npos) << c.line << ": " << result.error;
        EXPECT_TRUE(result.commands.empty()) << c.line;
    }
}

TEST(ScriptParser, MessagesNeverCarryControlBytes)
{
    // The first word holds an escape byte and a bell, and the message for an unknown command
    // quotes that word, so this is where control bytes could slip through. The length 12 counts
    // each escape sequence as one byte.
    const shell::ScriptParseResult result = parseScript(std::string("\x1b[31mboom\x07 1", 12));
    ASSERT_FALSE(result.ok());
    // The cast matters where char is signed: a byte of 0x80 or above would otherwise compare as
    // negative and fail.
    for (const char c : result.error)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

// Whatever bytes come in, the reader answers: either every line understood, or one line number
// within the text. Seeded, so a failure repeats.
TEST(ScriptParser, AnyBytesAreSafe)
{
    // The standard fixes the numbers mt19937 gives for a seed, and taking them with % rather than
    // through a distribution keeps the texts the same on every standard library.
    std::mt19937 random(20240611);
    static const char letters[] = "waitpdownmvekybcrsqfl-0123456789. #\n\t\r\x00\xff\xc3";
    // The length is given because the letters contain a zero byte: built from the pointer alone,
    // the string would stop there and lose the two bytes after it. The 1 taken off is the
    // literal's own terminator.
    const std::string alphabet(letters, sizeof letters - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) {
            // About a quarter of the bytes can be anything; the rest come from letters, digits and
            // separators that commands are made of, so the texts get further into the reader than
            // pure noise would.
            text += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                      : alphabet[random() % alphabet.size()];
        }
        const shell::ScriptParseResult result = parseScript(text);
        // Counting starts at 1 because text without a newline is still one line; a final newline
        // adds one more, so "a\n" allows line numbers up to 2.
        int lines = 1;
        for (const char c : text)
            lines += c == '\n';
        if (result.ok()) {
            for (const ScriptCommand& command : result.commands)
                EXPECT_LE(command.line, lines);
        } else {
            EXPECT_GE(result.errorLine, 1);
            EXPECT_LE(result.errorLine, lines);
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(ScriptParser, ReadsTheKeysOfKeyboardPlay)
{
    const shell::ScriptParseResult result =
        parseScript("key space\nkey up\nkey down\nkey left\nkey right\nkey tab\nkey help\n");
    ASSERT_TRUE(result.ok()) << result.error;
    const std::vector<ScriptKey> expected = {ScriptKey::Space, ScriptKey::Up,  ScriptKey::Down, ScriptKey::Left,
                                             ScriptKey::Right, ScriptKey::Tab, ScriptKey::Help};
    // Stops here on a wrong count, since the loop indexes the commands by the size of the expected
    // list.
    ASSERT_EQ(result.commands.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(result.commands[i].key, expected[i]) << i;
}
