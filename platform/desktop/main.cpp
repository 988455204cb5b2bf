// quibo: Quibo the Phantom Thief on the desktop. Reads the command line and runs the game (see
// DesktopGame); `quibo --help` lists the options.

#include <optional>
#include <string>
#include <vector>

#include "platform/common/script/CommandLine.h"
#include "platform/common/DesktopGame.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::CommandLineResult line = desktop::parseCommandLine(arguments);
    if (const std::optional<int> status =
            desktop::answerWithoutRunning(line, "Try 'quibo --help' for more information."))
        return *status;
    desktop::DesktopGame game(std::move(line.options));
    return game.run();
}
