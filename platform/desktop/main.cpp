// quibo: Quibo the Phantom Thief on the desktop. Reads the command line and runs the game (see
// DesktopGame); `quibo --help` lists the options.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/CommandLine.h"
#include "platform/desktop/DesktopGame.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::CommandLineResult line = desktop::parseCommandLine(arguments);
    switch (line.action) {
    case desktop::CommandLineResult::Action::Help:
        std::fputs(desktop::usageText("quibo").c_str(), stdout);
        return 0;
    case desktop::CommandLineResult::Action::Version:
        std::fputs(desktop::versionText().c_str(), stdout);
        return 0;
    case desktop::CommandLineResult::Action::Error:
        std::fprintf(stderr, "quibo: %s\nTry 'quibo --help' for more information.\n", line.error.c_str());
        return desktop::DesktopGame::kExitUsage;
    case desktop::CommandLineResult::Action::Run:
        break;
    }
    desktop::DesktopGame game(std::move(line.options));
    return game.run();
}
