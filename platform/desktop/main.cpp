// quibo: Quibo the Phantom Thief on the desktop. Reads the command line and runs the game (see
// DesktopGame); `quibo --help` lists the options.

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/common/CommandLine.h"
#include "platform/common/DesktopGame.h"
#include "platform/desktop/BrowserLauncher.h"

namespace {

bool copyToClipboard(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log("cannot copy to the clipboard: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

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
    // The window's clipboard, and links opened by the desktop's browser.
    desktop::BrowserLauncher browser;
    desktop::WindowServices window;
    window.host.copyToClipboard = copyToClipboard;
    window.host.openLink = [&browser](const std::string& link) { return browser.open(link); };
    window.afterFrame = [&browser]() { browser.reap(); };
    desktop::DesktopGame game(std::move(line.options), std::move(window));
    return game.run();
}
