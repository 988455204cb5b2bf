/*
 * Turns the text of an input script into checked commands, or into one error with its line number.
 * parseScript cuts the text at newlines, drops comments, has splitWords cut each line into words
 * and hands them to parseLine, which matches the first word and checks the rest with the number
 * helpers. Words are views into the caller's text, while commands and errors keep copies, so a
 * result may outlive that text.
 */
#include "platform/shell/script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/FloatChars.h"

namespace shell {

namespace {

// The carriage return counts as blank, so lines ending in CR LF read like the others. The newline
// is not listed because parseScript has already cut there.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The start of a word, fit to print in a message: control bytes become '?'.
std::string printable(std::string_view word)
{
    std::string text(word.substr(0, 40));
    for (char& c : text) {
        // Where char is signed, bytes from 0x80 up are negative; the cast keeps them from counting
        // as control bytes.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return text;
}

template <class Number>
std::optional<Number> parseNumber(std::string_view word)
{
    Number value{};
    const char* const end = word.data() + word.size();
    const auto [stop, error] = engine::fromChars(word.data(), end, value);
    // The number must fill the whole word: 12x stops before the end and is refused, not read as
    // 12.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<float> parseCoordinate(std::string_view word)
{
    const std::optional<float> value = parseNumber<float>(word);
    // A NaN would pass the size comparison, since comparing it gives false, so it needs a check of
    // its own. The limit holds on both sides: -100000 to 100000.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > kScriptMaxCoordinate)
        return std::nullopt;
    return value;
}

std::optional<long> parseIntIn(std::string_view word, long low, long high)
{
    const std::optional<long> value = parseNumber<long>(word);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

// Reads one non-blank, comment-free line into `command`; answers the complaint, empty when it is fine.
std::string parseLine(const std::vector<std::string_view>& words, ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    // There must be at least one word, which parseScript ensures by skipping blank lines.
    const std::string_view name = words[0];
    const std::size_t arguments = words.size() - 1;

    if (name == "wait") {
        if (arguments != 1)
            return "expected: wait N";
        const std::optional<long> frames = parseIntIn(words[1], 0, kScriptMaxWaitFrames);
        if (!frames)
            return "wait needs a whole number of frames from 0 to " + std::to_string(kScriptMaxWaitFrames);
        command.kind = Kind::Wait;
        command.frames = *frames;
        return {};
    }

    if (name == "tap" || name == "down" || name == "move" || name == "up") {
        if (arguments != 2)
            return "expected: " + std::string(name) + " X Y";
        const std::optional<float> x = parseCoordinate(words[1]);
        const std::optional<float> y = parseCoordinate(words[2]);
        // The cast prints the limit as 100000; to_string of a float would add six decimals.
        if (!x || !y)
            return "X and Y must be numbers (design points) no larger than " +
                   std::to_string(static_cast<long>(kScriptMaxCoordinate));
        command.kind = name == "tap" ? Kind::Tap : name == "down" ? Kind::Down : name == "move" ? Kind::Move : Kind::Up;
        command.x = *x;
        command.y = *y;
        return {};
    }

    if (name == "key") {
        if (arguments != 1)
            return "expected: key back|menu|enter|space|up|down|left|right|tab|help";
        // The names come from scriptKeyName for the keys in kScriptKeys, so a new key is read only
        // once it is in both. The two messages here list the names by hand.
        for (const ScriptKey key : kScriptKeys) {
            if (words[1] == scriptKeyName(key)) {
                command.key = key;
                command.kind = Kind::Key;
                return {};
            }
        }
        return "the key must be back, menu, enter, space, up, down, left, right, tab or help";
    }

    if (name == "wait-for") {
        if (arguments != 2 || (words[1] != "scene" && words[1] != "mode"))
            return "expected: wait-for scene N or wait-for mode M";
        const bool scene = words[1] == "scene";
        const std::optional<long> value = scene ? parseIntIn(words[2], kScriptFirstScene, kScriptLastScene)
                                                : parseIntIn(words[2], 0, kScriptLastStageMode);
        // The messages spell out the ranges set by kScriptFirstScene, kScriptLastScene and
        // kScriptLastStageMode, so they must change together.
        if (!value)
            return scene ? "the scene must be a number from -1 to 3" : "the stage mode must be a number from 0 to 10";
        command.kind = scene ? Kind::WaitForScene : Kind::WaitForMode;
        command.value = static_cast<int>(*value);
        return {};
    }

    if (name == "screenshot") {
        if (arguments != 1)
            return "expected: screenshot FILE (a file name without spaces)";
        command.kind = Kind::Screenshot;
        command.file = std::string(words[1]);
        return {};
    }

    if (name == "quit") {
        if (arguments != 0)
            return "quit takes nothing after it";
        command.kind = Kind::Quit;
        return {};
    }

    return "unknown command \"" + printable(name) + "\"";
}

} // namespace

std::string_view scriptKeyName(ScriptKey key)
{
    switch (key) {
    case ScriptKey::Back: return "back";
    case ScriptKey::Menu: return "menu";
    case ScriptKey::Enter: return "enter";
    case ScriptKey::Space: return "space";
    case ScriptKey::Up: return "up";
    case ScriptKey::Down: return "down";
    case ScriptKey::Left: return "left";
    case ScriptKey::Right: return "right";
    case ScriptKey::Tab: return "tab";
    case ScriptKey::Help: return "help";
    }
    return "?";
}

ScriptParseResult parseScript(std::string_view text)
{
    ScriptParseResult result;
    int lineNumber = 0;
    std::size_t start = 0;
    // The test is <= because start equals the size for an empty text or after a final newline; one
    // more empty line is then read and skipped. On a last line without a newline, end is the size
    // and start goes one past it, which ends the loop: for "quit" they are 4 and 5.
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        // The cut is made wherever # stands, even inside a word: screenshot a#b.png names the file
        // a.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty())
            continue;

        ScriptCommand command;
        command.line = lineNumber;
        std::string complaint = parseLine(words, command);
        if (!complaint.empty()) {
            // One bad line discards the commands already read, so the caller never gets the first
            // part of a script.
            result.commands.clear();
            result.errorLine = lineNumber;
            result.error = std::move(complaint);
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

} // namespace shell
