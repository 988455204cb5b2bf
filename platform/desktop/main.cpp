// quibo: Quibo the Phantom Thief on the desktop. Reads the command line and runs the game (see
// shell::GameRun) with what the desktop offers it (DesktopSide); `quibo --help` lists the options.

#include <optional>
#include <string>
#include <vector>

#include "game/scene/GameApplication.h"
#include "platform/desktop/DesktopSide.h"
#include "platform/shell/GameRun.h"
#include "platform/shell/script/CommandLine.h"

int main(int argc, char** argv)
{
    GameApplication::nameTheEngine();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    shell::CommandLineResult line = shell::parseCommandLine(arguments);
    if (const std::optional<int> status =
            shell::answerWithoutRunning(line, "Try 'quibo --help' for more information."))
        return *status;
    desktop::DesktopSide desktop;
    shell::GameRun game(std::move(line.options), &desktop);
    return game.run();
}
