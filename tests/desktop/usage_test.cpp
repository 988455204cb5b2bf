// quibo --help and the man page say what the program does: both are made from the command line's
// own table, every option there is read by the parser with its example value, every script command
// named is read by the script parser, and the keys, statuses and words are the true ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/script/CommandLine.h"
#include "platform/common/script/ScriptParser.h"
#include "platform/common/script/Usage.h"

using desktop::CommandLineResult;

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
    for (const desktop::OptionEntry& option : desktop::commandLineOptions()) {
        SCOPED_TRACE(option.name);
        std::vector<std::string> line;
        if (std::string(option.name) == "--attempts" || std::string(option.name) == "--mistakes")
            line.push_back("--autoplay");
        line.push_back(option.name);
        if (option.value)
            line.push_back(option.example);
        const CommandLineResult read = desktop::parseCommandLine(line);
        EXPECT_NE(read.action, CommandLineResult::Action::Error) << read.error;
        if (option.value) {
            EXPECT_EQ(desktop::parseCommandLine({option.name}).error, std::string(option.name) + " needs a value");
        } else if (read.action == CommandLineResult::Action::Run) {
            EXPECT_EQ(desktop::parseCommandLine({std::string(option.name) + "=1"}).error,
                      std::string(option.name) + " takes no value");
        }
    }
    EXPECT_EQ(desktop::parseCommandLine({"--fullscreen"}).error, "unknown option --fullscreen");
}

TEST(Usage, EveryScriptCommandNamedIsReadByTheScriptParser)
{
    for (const desktop::ScriptCommandForm& form : desktop::kScriptCommandForms) {
        const desktop::ScriptParseResult read = desktop::parseScript(std::string(form.example) + "\n");
        EXPECT_TRUE(read.ok()) << form.example << ": " << read.error;
    }
}

TEST(Usage, TheHelpAndTheManPageSayTheSameTrueThings)
{
    const std::string help = desktop::usageText("quibo");
    const std::string man = reading(desktop::manPage());
    for (const std::string& text : {reading(help), man}) {
        SCOPED_TRACE(text.substr(0, 40));
        for (const desktop::OptionEntry& option : desktop::commandLineOptions()) {
            EXPECT_NE(text.find(option.name), std::string::npos) << option.name;
            if (option.value) {
                EXPECT_NE(text.find(option.value), std::string::npos) << option.value;
            }
        }
        for (const desktop::TextEntry& key : desktop::keyEntries())
            EXPECT_NE(text.find(key.term), std::string::npos) << key.term;
        for (const desktop::TextEntry& status : desktop::exitStatusEntries())
            EXPECT_NE(text.find(status.text), std::string::npos) << status.term;
        for (const desktop::ScriptCommandForm& form : desktop::kScriptCommandForms)
            EXPECT_NE(text.find(form.form), std::string::npos) << form.form;
        for (const desktop::ScriptKey key : desktop::kScriptKeys)
            EXPECT_NE(text.find(desktop::scriptKeyName(key)), std::string::npos);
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
