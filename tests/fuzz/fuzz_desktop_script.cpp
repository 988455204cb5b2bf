// The desktop program's script reader on any text. An accepted script holds only commands with
// values inside the documented limits, one per line in the order of the lines, and says the same
// when written out again and read back; a refused one names a line, holds no command, complains in
// printable text, and everything before that line reads cleanly.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/shell/script/ScriptParser.h"

namespace {

using shell::ScriptCommand;
using fuzzsupport::require;
using Kind = ScriptCommand::Kind;

// Counts one more than the newlines, so empty text has one line and "a\n" has two: the empty piece
// after a last newline counts as well. The result is the upper bound for the line numbers that
// checkAccepted and checkRefused meet.
int lineCount(std::string_view text)
{
    int lines = 1;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

void checkValues(const ScriptCommand& command)
{
    switch (command.kind) {
    case Kind::Wait:
        require(command.frames >= 0 && command.frames <= shell::kScriptMaxWaitFrames, "wait within its limits");
        break;
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        require(std::isfinite(command.x) && std::isfinite(command.y) &&
                    std::fabs(command.x) <= shell::kScriptMaxCoordinate &&
                    std::fabs(command.y) <= shell::kScriptMaxCoordinate,
                "touch points finite and within their limits");
        break;
    case Kind::WaitForScene:
        require(command.value >= shell::kScriptFirstScene && command.value <= shell::kScriptLastScene,
                "a scene that exists");
        break;
    case Kind::WaitForMode:
        require(command.value >= 0 && command.value <= shell::kScriptLastStageMode, "a stage mode that exists");
        break;
    case Kind::Screenshot:
        require(!command.file.empty(), "a screenshot names its file");
        break;
    case Kind::Key:
    case Kind::Quit:
        break;
    }
}

// Without a precision, to_chars picks the shortest text that gives exactly the same float when
// read back, 0.1f becoming "0.1". That lets sameCommand compare coordinates with == instead of a
// tolerance.
std::string number(float value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no closing NUL, so the end of the text comes from result.ptr.
    return std::string(text, result.ptr);
}

// The line a person would write for the command.
std::string written(const ScriptCommand& c)
{
    const std::string point = number(c.x) + " " + number(c.y);
    switch (c.kind) {
    case Kind::Wait:
        return "wait " + std::to_string(c.frames);
    case Kind::Tap:
        return "tap " + point;
    case Kind::Down:
        return "down " + point;
    case Kind::Move:
        return "move " + point;
    case Kind::Up:
        return "up " + point;
    case Kind::Key:
        return "key " + std::string(shell::scriptKeyName(c.key));
    case Kind::WaitForScene:
        return "wait-for scene " + std::to_string(c.value);
    case Kind::WaitForMode:
        return "wait-for mode " + std::to_string(c.value);
    case Kind::Screenshot:
        return "screenshot " + c.file;
    case Kind::Quit:
        return "quit";
    }
    return "";
}

bool sameCommand(const ScriptCommand& a, const ScriptCommand& b)
{
    return a.kind == b.kind && a.frames == b.frames && a.x == b.x && a.y == b.y && a.key == b.key &&
           a.value == b.value && a.file == b.file;
}

void checkAccepted(const shell::ScriptParseResult& result, int lines)
{
    int previousLine = 0;
    std::string again;
    for (const ScriptCommand& command : result.commands) {
        require(command.line > previousLine && command.line <= lines, "one command a line, in order");
        previousLine = command.line;
        checkValues(command);
        again += written(command) + "\n";
    }
    const shell::ScriptParseResult reread = shell::parseScript(again);
    // The sizes must agree before the loop below, which uses one index for both lists.
    require(reread.ok() && reread.commands.size() == result.commands.size(), "a written-out script reads back");
    for (std::size_t i = 0; i < reread.commands.size(); ++i)
        require(sameCommand(reread.commands[i], result.commands[i]), "each command reads back the same");
}

void checkRefused(std::string_view text, const shell::ScriptParseResult& result, int lines)
{
    // This comes first because the search for the line's start below relies on it: with errorLine
    // within the count, there is a newline for each step.
    require(result.errorLine >= 1 && result.errorLine <= lines, "the complaint names a line of the script");
    require(result.commands.empty(), "a refused script runs nothing");
    require(!result.error.empty(), "the complaint says what is wrong");
    // The cast keeps bytes from 0x80 up, negative where char is signed, from failing as control
    // characters. Tabs and newlines do fail.
    for (const char c : result.error)
        require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "the complaint is fit to print");

    // Steps past one newline for each line before the bad one. For "a\nbc\nd" with errorLine 3 the
    // start goes 0, 2, 5, and the first five characters are parsed again. With errorLine 1 the
    // prefix is empty, and that must be accepted too.
    std::size_t lineStart = 0;
    for (int line = 1; line < result.errorLine; ++line)
        lineStart = text.find('\n', lineStart) + 1;
    require(shell::parseScript(text.substr(0, lineStart)).ok(), "the lines before the bad one read cleanly");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The view borrows the fuzzer's bytes without copying them, and they have no closing NUL, so
    // the size alone marks the end.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const shell::ScriptParseResult result = shell::parseScript(text);
    const int lines = lineCount(text);
    if (result.ok())
        checkAccepted(result, lines);
    else
        checkRefused(text, result, lines);
    return 0;
}
