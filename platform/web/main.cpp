// The game in a browser: the same run as the desktop's (platform/common/DesktopGame), one frame per
// animation frame of the page. The page passes the command line (video, size, language, data
// folder); under node the program takes its own, so the tests can run it without a browser.

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/script/CommandLine.h"
#include "platform/common/DesktopGame.h"
#include "platform/common/WebLink.h"
#include "platform/web/WebPage.h"

extern "C" void quibo_keep_sdl_helpers();   // library.js

namespace {

// The assets come with the page's data, at this place in its file system.
constexpr const char* kPageAssetDir = "/assets/";
// What it is, its licence, the credits: the desktop's about page, a file of the page's own.
constexpr const char* kAboutPage = "about.html";

std::unique_ptr<desktop::DesktopGame> game;

// The run is over: its status, after the page has been told (under node the program ends here).
int endRun()
{
    const int status = game->finish();
    game.reset();
    web::reportRunEnded(status);
    if (web::runsUnderNode())
        emscripten_force_exit(status);
    return status;
}

void runFrame()
{
    // The logo stays on the canvas, as it is, until the assets past it are in: the game's frames wait
    // with it (the director counts at most a few frames' time for the wait), so nothing asks for a
    // file that is not there yet. Once in, they stay.
    static bool assetsIn = false;
    if (!assetsIn && !(assetsIn = web::laterAssetsReady()))
        return;
    if (game->step())
        return;
    emscripten_cancel_main_loop();
    endRun();
}

desktop::HostServices pageServices()
{
    desktop::HostServices page;
    page.shareSheet = web::openShareSheet;
    page.copyToClipboard = web::copyToClipboard;
    page.openLink = [](const std::string& link) { return desktop::isWebLink(link) && web::openInNewTab(link); };
    page.openAboutPage = [] { return web::openInNewTab(kAboutPage); };   // served beside the page
    return page;
}

} // namespace

// The page calls this when its viewport changed (the phone turned), with the canvas's new size in
// device pixels; before the game runs or after it ended there is nothing to resize.
extern "C" EMSCRIPTEN_KEEPALIVE void quibo_resize_canvas(int width, int height)
{
    if (game)
        game->resizeSurface(width, height);
}

int main(int argc, char** argv)
{
    quibo_keep_sdl_helpers();
    setenv("QUIBO_ASSET_DIR", kPageAssetDir, 0);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::CommandLineResult line = desktop::parseCommandLine(arguments);
    if (const std::optional<int> status = desktop::answerWithoutRunning(line, ""))
        return *status;
    const bool window = line.options.video == desktop::DesktopOptions::Video::Window;
    game = std::make_unique<desktop::DesktopGame>(std::move(line.options), pageServices());
    if (const int status = game->begin(); status != desktop::DesktopGame::kExitOk) {
        game->finish();
        return status;
    }
    // The first frame (the logo) is drawn now, as part of the start: waiting for the next animation
    // frame would only show it later. In a page, every other frame comes with an animation frame (the
    // display's own rhythm); without video (under node) the frames follow each other as fast as they run.
    if (!game->step())
        return endRun();
    web::reportFirstFrameShown();
    emscripten_set_main_loop(runFrame, 0, 0);
    if (!window)
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    emscripten_exit_with_live_runtime();
}
