#pragma once

#include <string>

#include "platform/shell/HostPresenter.h"

namespace shell {

// The how-to-play page the desktop shows on F1 or '?': the rules and the keys.
struct HelpText {
    std::string title;
    std::string body;
};

HelpText helpText(bool japanese);
// The help as the dialog that shows it: its text a little smaller than a question's, one OK.
HostDialog helpDialog(bool japanese);

} // namespace shell
