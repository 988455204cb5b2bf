#pragma once

#include <string>

namespace shell {

// The how-to-play page the desktop shows on F1 or '?': the rules and the keys.
struct HelpText {
    std::string title;
    std::string body;
};

HelpText helpText(bool japanese);

} // namespace shell
