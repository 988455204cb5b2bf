/*
 * Turns the program's arguments into run options, or into a request for help, the version or an
 * error report. parseCommandLine walks the arguments once, looks options up through findOption,
 * sets the flags itself and hands an option with a value to apply, whose non-empty answer is the
 * complaint. Checks between options wait until the walk is over. answerWithoutRunning then prints
 * what is due and gives the exit code when the program is not to run.
 */
#include "platform/shell/script/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "game/room/MyStageCatalogue.h"
#include "platform/shell/script/Usage.h"

#ifndef QUIBO_VERSION
// Used when the build defines no version. It has to be a string literal, because versionText joins
// it to its neighbours at compile time.
#define QUIBO_VERSION "0.0.0"
#endif

namespace shell {

namespace {

constexpr int kMaxFrameSide = 8192;

// Accepts the text only when the number uses all of it: "12" passes, while "12px", " 12", "+12"
// and an empty text do not. A number too large for the type is an error too, and so is a minus
// sign for an unsigned type.
template <class Number>
std::optional<Number> parseWhole(const std::string& text)
{
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// A decimal fraction from 0 to 1, the whole text ("0.25", "1", ".5").
std::optional<double> parseChance(const std::string& text)
{
    // strtod alone would also take signs, exponents, hex, "inf" and "nan", so other characters are
    // refused first. What is left, such as "1.2.3" or ".", fails below because strtod stops before
    // the end.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || !std::isfinite(value) || value < 0 || value > 1)
        return std::nullopt;
    return value;
}

// "WxH" with both sides from 1 to kMaxFrameSide pixels.
bool parseSize(const std::string& text, int& width, int& height)
{
    // Splits at the first x, so "640x480x2" leaves "480x2" for the height, which parseWhole
    // refuses. width and height are written only once both sides are good.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const std::optional<int> w = parseWhole<int>(text.substr(0, x));
    const std::optional<int> h = parseWhole<int>(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxFrameSide || *h > kMaxFrameSide)
        return false;
    width = *w;
    height = *h;
    return true;
}

// Applies one option with its value; answers the complaint, empty when it was fine.
std::string apply(const std::string& option, const std::string& value, RunOptions& options)
{
    if (option == "--data-dir") {
        if (value.empty())
            return "--data-dir needs a directory";
        options.dataDir = value;
    } else if (option == "--lang") {
        if (value == "en")
            options.language = RunOptions::Language::English;
        else if (value == "ja")
            options.language = RunOptions::Language::Japanese;
        else
            return "--lang takes en or ja";
    } else if (option == "--size") {
        if (!parseSize(value, options.width, options.height))
            return "--size takes WxH in pixels, each side from 1 to " + std::to_string(kMaxFrameSide);
        // Records that the size came from the command line, even if it equals the one already set.
        options.sizeGiven = true;
    } else if (option == "--video") {
        if (value == "window")
            options.video = RunOptions::Video::Window;
        else if (value == "offscreen")
            options.video = RunOptions::Video::Offscreen;
        else if (value == "none")
            options.video = RunOptions::Video::None;
        else
            return "--video takes window, offscreen or none";
    } else if (option == "--frames") {
        const std::optional<unsigned long> frames = parseWhole<unsigned long>(value);
        if (!frames || *frames == 0)
            return "--frames takes a number of frames above 0";
        options.frames = *frames;
    } else if (option == "--seed") {
        const std::optional<std::uint32_t> seed = parseWhole<std::uint32_t>(value);
        if (!seed)
            return "--seed takes a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max());
        options.seed = *seed;
    } else if (option == "--room") {
        const std::optional<int> room = parseWhole<int>(value);
        // The upper limit comes from the catalogue, so the check and its message follow the number
        // of rooms.
        if (!room || *room < 0 || *room > MyStageCatalogue::getLastStageNo())
            return "--room takes a room number from 0 to " + std::to_string(MyStageCatalogue::getLastStageNo());
        options.room = *room;
    } else if (option == "--attempts") {
        const std::optional<int> attempts = parseWhole<int>(value);
        if (!attempts || *attempts < 1)
            return "--attempts takes a number of attempts above 0";
        options.attempts = *attempts;
    } else if (option == "--mistakes") {
        const std::optional<double> mistakes = parseChance(value);
        if (!mistakes)
            return "--mistakes takes a chance from 0 to 1, such as 0.2";
        options.mistakes = *mistakes;
    } else if (option == "--script" || option == "--trace" || option == "--screenshot") {
        if (value.empty())
            return option + " needs a file";
        std::string& target = option == "--script" ? options.script : option == "--trace" ? options.trace
                                                                                         : options.screenshot;
        target = value;
    }
    return {};
}

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineResult result;
    // Returns a copy of result, so a caller can write "return fail(...)" in one step. Options read
    // before the failure stay set in it.
    const auto fail = [&](std::string complaint) {
        result.action = CommandLineResult::Action::Error;
        result.error = std::move(complaint);
        return result;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // Splits at the first equals sign only: "--trace=a=b" becomes "--trace" with the value
        // "a=b". An empty value after the sign still counts as given, so "--data-dir=" reaches
        // apply and is refused there instead of taking the next argument.
        if (const std::size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }

        // Help and version end the walk at once: a mistake earlier on the line is reported
        // instead, and anything later is not looked at.
        if (option == "--help" || option == "-h") {
            result.action = CommandLineResult::Action::Help;
            return result;
        }
        if (option == "--version") {
            result.action = CommandLineResult::Action::Version;
            return result;
        }
        const std::optional<OptionEntry> entry = findOption(option);
        if (!entry)
            return fail("unknown option " + option);
        if (!entry->value) {
            if (value)
                return fail(option + " takes no value");
            bool* const flag = option == "--fixed-step" ? &result.options.fixedStep
                               : option == "--autoplay" ? &result.options.autoplay
                               : option == "--analytics" ? &result.options.analytics
                                                         : nullptr;
            // Reached when findOption knows a flag that has no branch above, so a new flag needs
            // both.
            if (!flag)
                return fail("unknown option " + option);
            *flag = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= arguments.size())
                return fail(option + " needs a value");
            // The next argument is taken as it stands, even if it starts with dashes; moving i on
            // keeps the loop from reading it as an option.
            value = arguments[++i];
        }
        if (std::string complaint = apply(option, *value, result.options); !complaint.empty())
            return fail(complaint);
    }

    // These checks look at options together, so they run after the loop, where the order on the
    // line no longer matters.
    if (!result.options.screenshot.empty() && result.options.video == RunOptions::Video::None)
        return fail("--screenshot needs a frame to save: use --video window or offscreen");
    if (result.options.autoplay && !result.options.script.empty())
        return fail("--autoplay and --script both give the input: use one of them");
    // Zero stands for not given: apply refuses --attempts 0, and a chance of 0 asks for no
    // mistakes.
    if (!result.options.autoplay && (result.options.attempts != 0 || result.options.mistakes != 0))
        return fail("--attempts and --mistakes go with --autoplay");
    return result;
}

std::string versionText()
{
    return "quibo " QUIBO_VERSION "\n";
}

// An empty result means that the caller should go on and run; otherwise it holds the exit code.
// Help and version go to stdout and count as success, while the hint after an error goes to
// stderr.
std::optional<int> answerWithoutRunning(const CommandLineResult& line, const std::string& errorHint)
{
    switch (line.action) {
    case CommandLineResult::Action::Help:
        std::fputs(usageText("quibo").c_str(), stdout);
        return 0;
    case CommandLineResult::Action::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandLineResult::Action::Error:
        // The complaint can contain text from the command line, so it is passed as an argument and
        // not as the format; a percent sign in it is printed as it is.
        engine::log("%s", line.error.c_str());
        if (!errorHint.empty())
            std::fprintf(stderr, "%s\n", errorHint.c_str());
        return kExitUsage;
    case CommandLineResult::Action::Run:
        break;
    }
    return std::nullopt;
}

} // namespace shell
