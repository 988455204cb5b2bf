/*
 * Holds the tables of options, keys, exit statuses and environment variables and renders them,
 * with the script commands from ScriptParser.h, as two texts. usageText lays out plain text in
 * columns through helpItem and wrap; manPage writes man(7) markup and passes the table texts
 * through roff. An entry added to a table therefore appears in both. The functions share no
 * changing state and may be called in any order.
 */
#include "platform/shell/script/Usage.h"

#include <sstream>

#include "game/room/MyStageCatalogue.h"
#include "platform/shell/script/ScriptParser.h"

#ifndef QUIBO_VERSION
// This must be a string literal, because manPage joins it to its neighbours at compile time.
#define QUIBO_VERSION "0.0.0"
#endif

namespace shell {

namespace {

// The width of a whole line, indent included: callers subtract the column before wrapping, so
// option texts get 80 - 23 = 57 characters.
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kHelpColumn = 23;   // where an option's text starts in --help

// Each entry is one paragraph of the man page; --help does not show them. Adjacent literals join,
// so only the comma separates the paragraphs.
const char* const kDescription[] = {
    "Each of the sixteen rooms is a board of 5 x 6 cells. While the lights are on you see the jewels and "
    "the traps: remember where everything is. Flip the breaker, the lamps go out and a 60-second clock "
    "starts. Touch the cells where the jewels were. Jewels of one colour taken one after another score "
    "100, 200, 300 and so on; an empty cell breaks the run; a trap breaks it and costs one of three lives.",
    "The game is played with the mouse, a touch screen, the keyboard or a game controller.",
};

// Words of `text` laid into lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> wrap(const std::string& text, std::size_t width)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        // The 1 is the space before the word: at width 10, words of 4 and 5 characters still share
        // a line. The check for an empty line lets a word longer than the width through without
        // putting an empty line before it.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// A term and its text as --help shows them: the term indented, the text in its column.
void helpItem(std::string& out, const std::string& term, const std::string& text, std::size_t column)
{
    std::string first = "  " + term;
    const std::vector<std::string> lines = wrap(text, kHelpWidth - column);
    // At least one space must separate the term from its text, or the term gets a line of its own.
    // "  --size WxH" has 12 characters and is padded with 11 to reach column 23; "  --video
    // window|offscreen|none" has 31 and stands alone. This also keeps the subtraction of
    // lead.size() below from going under zero.
    if (first.size() + 1 > column) {
        out += first + "\n";
        first.clear();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A short term is printed only as the lead of the first text line, so the text must hold
        // at least one word.
        const std::string lead = i == 0 && !first.empty() ? first : "";
        out += lead + std::string(column - lead.size(), ' ') + lines[i] + "\n";
    }
}

std::string scriptKeys()
{
    std::string keys;
    for (const ScriptKey key : kScriptKeys)
        keys += (keys.empty() ? "" : "|") + std::string(scriptKeyName(key));
    return keys;
}

// man(7) text: a leading dot or quote would be a request, a hyphen a hyphen, a backslash an escape.
std::string roff(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    // Only the first character matters, as the text is put at the start of a line and holds no
    // newline. The zero-width \& goes in after the loop, so its own backslash is not escaped.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

void manItem(std::string& out, const std::string& term, const std::string& text)
{
    // .TP takes the next line as the tag and what follows as the indented text, so the order is
    // fixed. The quotes keep a term with spaces one argument; a term must hold no double quote
    // itself.
    out += ".TP\n.B \"" + roff(term) + "\"\n" + roff(text) + "\n";
}

} // namespace

// The list is built anew on each call because the help for --room is put together from the
// catalogue. The other members point to literals, so a copied entry stays valid after its list is
// gone, as findOption needs. Value and example are both set or both null.
std::vector<OptionEntry> commandLineOptions()
{
    return {
        {"--data-dir", "DIR", "/tmp/quibo",
         "keep results and settings in DIR (default $QUIBO_DATA_DIR, else $XDG_DATA_HOME/quibo, else "
         "~/.local/share/quibo)"},
        {"--lang", "en|ja", "ja", "the language of the texts (default from LC_ALL, LC_MESSAGES, LANG)"},
        {"--size", "WxH", "720x960",
         "the frame's size in pixels (default 540x720; a window opens at the size it had when last closed, "
         "and at least 360x480)"},
        {"--video", "window|offscreen|none", "offscreen",
         "a window (default), an offscreen surface in memory, or no drawing at all"},
        {"--fixed-step", nullptr, nullptr, "every frame advances exactly 1/60 s"},
        {"--frames", "N", "600", "exit with status 0 after N frames"},
        {"--seed", "N", "7", "seed the random generator with N instead of the time (the autoplay's too)"},
        {"--room", "N", "5",
         "start straight in room N (0 to " + std::to_string(MyStageCatalogue::getLastStageNo()) +
             "), as if chosen in the room select"},
        {"--script", "FILE", "journey.txt", "play the input written in FILE (the script commands below)"},
        {"--trace", "FILE", "-", "write what happens as JSON lines to FILE (- for standard output)"},
        {"--screenshot", "FILE", "last.png", "save the last frame as PNG when the run ends"},
        {"--analytics", nullptr, nullptr,
         "keep the game's analytics events in analytics.log in the data directory (without it none are "
         "kept; --trace shows them too)"},
        {"--autoplay", nullptr, nullptr, "the game plays itself: room after room, as a person would"},
        {"--attempts", "N", "20", "with --autoplay: exit after N attempts (default: play on)"},
        {"--mistakes", "P", "0.2",
         "with --autoplay: make a mistake (a miss, a trap touch, a long pause) with chance P per touch, 0 to 1 "
         "(default 0)"},
        {"--help", nullptr, nullptr, "show this help and exit (also -h)"},
        {"--version", nullptr, nullptr, "show the version and exit"},
    };
}

std::optional<OptionEntry> findOption(const std::string& name)
{
    for (const OptionEntry& option : commandLineOptions()) {
        if (name == option.name)
            return option;
    }
    // -h has no entry of its own and gives that of --help. Since --help is in the table, the call
    // goes only one level deep.
    return name == "-h" ? findOption("--help") : std::nullopt;
}

const std::vector<TextEntry>& keyEntries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The other two TextEntry tables work the same way.
    static const std::vector<TextEntry> keys = {
        {"Mouse, touch screen", "touch: the left button; each finger of a touch screen is a touch of its own"},
        {"Arrow keys", "move the focus ring to the nearest button or cell that way (the first key shows it)"},
        {"Tab, Shift+Tab", "move the focus ring on, or back, in reading order: top to bottom, each row from the left"},
        {"Enter, Space", "press what the focus ring is on; in a dialog, its highlighted button"},
        {"Escape", "back: the exit question on the title, the leave-room question in a room; closes a dialog "
                   "or the help"},
        {"Menu", "the game's menu key"},
        {"F1, ?", "how to play: the rules and the keys"},
        {"F11, Alt+Enter", "full screen and back"},
        {"Game controller", "the d-pad and the left stick move the focus ring, A presses, B is back, Start "
                            "shows how to play"},
    };
    return keys;
}

const std::vector<TextEntry>& exitStatusEntries()
{
    // Written by hand: the 2 has to agree with kExitUsage in CommandLine.h.
    static const std::vector<TextEntry> statuses = {
        {"0", "done"},
        {"1", "the game could not start, or the screenshot could not be saved"},
        {"2", "a bad command line or script"},
        {"3", "a wait-for of the script ran out, or the autoplay found nothing to do for ten minutes of play"},
    };
    return statuses;
}

const std::vector<TextEntry>& environmentEntries()
{
    static const std::vector<TextEntry> variables = {
        {"QUIBO_ASSET_DIR", "the asset directory"},
        {"QUIBO_DATA_DIR", "the data directory"},
        {"QUIBO_DRAW_EVERY_FRAME", "1: draw and present every frame, also one that shows nothing new"},
    };
    return variables;
}

std::string usageText(const std::string& program)
{
    std::string out = "Usage: " + program + " [OPTION]...\nQuibo the Phantom Thief: recover the jewels, room by room.\n\n";
    for (const OptionEntry& option : commandLineOptions())
        helpItem(out, std::string(option.name) + (option.value ? std::string(" ") + option.value : ""), option.help,
                 kHelpColumn);
    out += "\nScript commands, one a line (# starts a comment):\n";
    std::string forms;
    for (const ScriptCommandForm& form : kScriptCommandForms)
        forms += (forms.empty() ? "" : " | ") + std::string(form.form);
    // The forms are wrapped as running text, so a line may break inside one. The 2 taken off the
    // width is the indent added below.
    for (const std::string& line : wrap(forms + ", where KEY is " + scriptKeys(), kHelpWidth - 2))
        out += "  " + line + "\n";
    out += "\nKeys:\n";
    for (const TextEntry& key : keyEntries())
        helpItem(out, key.term, key.text, kHelpColumn);
    out += "\nEnvironment:\n";
    for (const TextEntry& variable : environmentEntries())
        helpItem(out, variable.term, variable.text, kHelpColumn);
    out += "\nExit status:\n";
    // These terms are one digit, so a column of 6 is enough and leaves 74 characters for the text.
    for (const TextEntry& status : exitStatusEntries())
        helpItem(out, status.term, status.text, 6);
    return out;
}

std::string manPage()
{
    // A request counts only at the start of a line, so each piece added to the page ends with a
    // newline. Text written directly here is markup and does not pass through roff, so its escapes
    // are made by hand.
    std::string out = ".\\\" SPDX-License-Identifier: MIT\n"
                      ".\\\" Made by the program from the same tables as quibo --help.\n"
                      ".TH QUIBO 6 2026-12-25 \"quibo " QUIBO_VERSION "\" \"Games\"\n"
                      ".SH NAME\nquibo \\- Quibo the Phantom Thief, a memory heist in sixteen rooms\n"
                      ".SH SYNOPSIS\n.B quibo\n.RI [ option ]...\n.SH DESCRIPTION\n";
    // .PP goes between paragraphs only; the first one is opened by the section heading.
    for (std::size_t i = 0; i < std::size(kDescription); ++i)
        out += (i ? ".PP\n" : "") + roff(kDescription[i]) + "\n";
    out += ".SH KEYS\n";
    for (const TextEntry& key : keyEntries())
        manItem(out, key.term, key.text);
    out += ".SH OPTIONS\n";
    for (const OptionEntry& option : commandLineOptions()) {
        // .BI sets its arguments in bold and italic by turns and joins them without a space. The
        // space therefore stands inside the second pair of quotes, as in .BI "\-\-size" " WxH".
        out += option.value ? ".TP\n.BI \"" + roff(option.name) + "\" \" " + roff(option.value) + "\"\n"
                            : ".TP\n.B \"" + roff(option.name) + "\"\n";
        out += roff(option.help) + "\n";
    }
    out += ".SH SCRIPT COMMANDS\nOne a line; # starts a comment. X and Y are design points, KEY one of " +
           roff(scriptKeys()) + ".\n";
    for (const ScriptCommandForm& form : kScriptCommandForms)
        out += ".TP\n.B \"" + roff(form.form) + "\"\n" + roff(form.what) + "\n";
    // .IR joins its italic and roman arguments without a space, which keeps the closing
    // punctuation right after the path.
    out += ".SH FILES\n.TP\n.I ~/.local/share/quibo/\nthe data directory (or\n.IR $XDG_DATA_HOME/quibo/ ):\n"
           ".I r.dat\n(the best result of each room),\n.I settings.txt\n(volumes, window size and full screen),\n"
           ".I leaderboard.txt\n(the best total scores)\n"
           ".TP\n.I share/quibo/\nbeside the program's\n.IR bin/ :\nthe game's pictures and sounds, and\n"
           ".IR desktop/about.html ,\nthe page of what the game is, its licence and its credits\n";
    out += ".SH ENVIRONMENT\n";
    for (const TextEntry& variable : environmentEntries())
        manItem(out, variable.term, variable.text);
    out += ".SH EXIT STATUS\n";
    for (const TextEntry& status : exitStatusEntries())
        manItem(out, status.term, status.text);
    out += ".SH LICENSE\nMIT.\nThe pictures, sounds and music are made by the game's own generator and are under the "
           "same licence.\n";
    return out;
}

} // namespace shell
