// quibo.exe: Quibo the Phantom Thief on Windows. Reads the command line (in UTF-8, from the wide
// one) and runs the game (see DesktopGame) with Windows' own services: results and settings in
// %APPDATA%\Quibo, the texts in Windows' display language, links and the about page opened by the
// shell, text copied through SDL.
// `quibo --help` and `--version` print to the console the program was started from.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "platform/common/DesktopGame.h"
#include "platform/common/script/CommandLine.h"
#include "platform/windows/WindowsSystem.h"

namespace {

constexpr const char* kAboutPage = "desktop/about.html";

desktop::HostServices windowsServices()
{
    desktop::HostServices services;
    services.copyToClipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    services.openLink = windows::openLink;
    services.openAboutPage = [] {
        return windows::openInstalledFile(engine::FileUtils::getInstance()->fullPathForFilename(kAboutPage));
    };
    return services;
}

} // namespace

int main(int, char**)
{
    SDL_SetMainReady();
    desktop::CommandLineResult line = desktop::parseCommandLine(windows::utf8Arguments());
    if (line.action != desktop::CommandLineResult::Action::Run)
        windows::useStartingConsole();
    if (const std::optional<int> status =
            desktop::answerWithoutRunning(line, "Try 'quibo --help' for more information."))
        return *status;
    // --data-dir, then QUIBO_DATA_DIR (as on Linux), then the folder Windows keeps for the game.
    if (line.options.dataDir.empty() && !std::getenv("QUIBO_DATA_DIR"))
        line.options.dataDir = windows::dataDirectory();
    if (!line.options.language)
        line.options.language = windows::displaysJapanese() ? desktop::DesktopOptions::Language::Japanese
                                                            : desktop::DesktopOptions::Language::English;
    desktop::DesktopGame game(std::move(line.options), windowsServices());
    return game.run();
}
