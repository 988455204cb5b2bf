// quibo.exe: Quibo the Phantom Thief on Windows. Reads the command line (in UTF-8, from the wide
// one) and runs the game (see shell::GameRun) with what Windows offers it (WindowsSide): results
// and settings in %APPDATA%\Quibo, the texts in Windows' display language, links and the about page
// opened by the shell.
// `quibo --help` and `--version` print to the console the program was started from.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/scene/GameApplication.h"
#include "platform/shell/GameRun.h"
#include "platform/shell/script/CommandLine.h"
#include "platform/windows/WindowsSide.h"
#include "platform/windows/WindowsSystem.h"

int main(int, char**)
{
    SDL_SetMainReady();
    GameApplication::nameTheEngine();
    shell::CommandLineResult line = shell::parseCommandLine(windows::utf8Arguments());
    if (line.action != shell::CommandLineResult::Action::Run)
        windows::useStartingConsole();
    if (const std::optional<int> status =
            shell::answerWithoutRunning(line, "Try 'quibo --help' for more information."))
        return *status;
    // --data-dir, then QUIBO_DATA_DIR (as on Linux), then the folder Windows keeps for the game.
    if (line.options.dataDir.empty() && !std::getenv("QUIBO_DATA_DIR"))
        line.options.dataDir = windows::dataDirectory();
    if (!line.options.language)
        line.options.language = windows::displaysJapanese() ? shell::RunOptions::Language::Japanese
                                                            : shell::RunOptions::Language::English;
    windows::WindowsSide side;
    shell::GameRun game(std::move(line.options), &side);
    return game.run();
}
