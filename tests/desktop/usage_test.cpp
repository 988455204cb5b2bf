// quibo --help and the man page say what the program does: both are made from the command line's
// own table, every option there is read by the parser with its example value, every script command
// named is read by the script parser, and the keys, statuses and words are the true ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/script/CommandLine.h"
#include "platform/shell/script/ScriptParser.h"
#include "platform/shell/script/Usage.h"

using shell::CommandLineResult;

namespace {

// The words as a reader sees them: wrapped lines and the column's spaces as one space, the man
// page's escaped hyphens as hyphens.
std::string reading(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-')
            continue;
        const bool blank = text[i] == ' ' || text[i] == '\n';
        if (!blank || (!out.empty() && out.back() != ' '))
            out += blank ? ' ' : text[i];
    }
    return out;
}

} // namespace

TEST(Usage, EveryOptionInTheHelpIsReadByTheParserAndNoOther)
{
    for (const shell::OptionEntry& option : shell::commandLineOptions()) {
        SCOPED_TRACE(option.name);
        std::vector<std::string> line;
        if (std::string(option.name) == "--attempts" || std::string(option.name) == "--mistakes")
            line.push_back("--autoplay");
        line.push_back(option.name);
        if (option.value)
            line.push_back(option.example);
        const CommandLineResult read = shell::parseCommandLine(line);
        EXPECT_NE(read.action, CommandLineResult::Action::Error) << read.error;
        if (option.value) {
            EXPECT_EQ(shell::parseCommandLine({option.name}).error, std::string(option.name) + " needs a value");
        } else if (read.action == CommandLineResult::Action::Run) {
            EXPECT_EQ(shell::parseCommandLine({std::string(option.name) + "=1"}).error,
                      std::string(option.name) + " takes no value");
        }
    }
    EXPECT_EQ(shell::parseCommandLine({"--fullscreen"}).error, "unknown option --fullscreen");
}

TEST(Usage, EveryScriptCommandNamedIsReadByTheScriptParser)
{
    for (const shell::ScriptCommandForm& form : shell::kScriptCommandForms) {
        const shell::ScriptParseResult read = shell::parseScript(std::string(form.example) + "\n");
        EXPECT_TRUE(read.ok()) << form.example << ": " << read.error;
    }
}

TEST(Usage, TheHelpAndTheManPageSayTheSameTrueThings)
{
    const std::string help = shell::usageText("quibo");
    const std::string man = reading(shell::manPage());
    for (const std::string& text : {reading(help), man}) {
        SCOPED_TRACE(text.substr(0, 40));
        for (const shell::OptionEntry& option : shell::commandLineOptions()) {
            EXPECT_NE(text.find(option.name), std::string::npos) << option.name;
            if (option.value) {
                EXPECT_NE(text.find(option.value), std::string::npos) << option.value;
            }
        }
        for (const shell::TextEntry& key : shell::keyEntries())
            EXPECT_NE(text.find(key.term), std::string::npos) << key.term;
        for (const shell::TextEntry& status : shell::exitStatusEntries())
            EXPECT_NE(text.find(status.text), std::string::npos) << status.term;
        for (const shell::ScriptCommandForm& form : shell::kScriptCommandForms)
            EXPECT_NE(text.find(form.form), std::string::npos) << form.form;
        for (const shell::ScriptKey key : shell::kScriptKeys)
            EXPECT_NE(text.find(shell::scriptKeyName(key)), std::string::npos);
        EXPECT_NE(text.find("360x480"), std::string::npos) << "the smallest window";
        EXPECT_NE(text.find("F1, ?"), std::string::npos);
        EXPECT_NE(text.find("how to play"), std::string::npos) << "F1 shows the help";
        EXPECT_NE(text.find("highlighted button"), std::string::npos) << "Enter presses the highlighted one";
        EXPECT_EQ(text.find("F1 menu"), std::string::npos);
        EXPECT_EQ(text.find("/usr/share/quibo/about.html"), std::string::npos);
    }
    EXPECT_NE(man.find("desktop/about.html"), std::string::npos) << "where the about page is installed";
    // --help keeps to a terminal's 80 columns.
    std::size_t start = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start))
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
}
