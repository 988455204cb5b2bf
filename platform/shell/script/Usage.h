#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// What the quibo program offers, in one place: the options (which the command line reads from
// this table), the keys, the script's commands and the exit statuses. Both `quibo --help` and the
// man page are made from it, so neither can drift from the code.
struct OptionEntry {
    const char* name;      // "--size"
    const char* value;     // "WxH"; null for an option without a value
    const char* example;   // a value the command line accepts; null without a value
    std::string help;
};

struct TextEntry {
    const char* term;      // "F1, ?"; "0"
    const char* text;
};

// The table as it stands (the rooms --room takes are the catalogue's).
std::vector<OptionEntry> commandLineOptions();
// The option of that name; empty for one that is not in the table.
std::optional<OptionEntry> findOption(const std::string& name);
const std::vector<TextEntry>& keyEntries();
const std::vector<TextEntry>& exitStatusEntries();
const std::vector<TextEntry>& environmentEntries();

std::string usageText(const std::string& program);
// The man page (section 6), in man(7) markup.
std::string manPage();

} // namespace shell
