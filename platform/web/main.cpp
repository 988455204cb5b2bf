// The game in a browser: the run every host shares (platform/shell/GameRun), one frame per
// animation frame of the page, with what the page offers it (PageSide). The page passes the command line (video, size, language, data
// folder); under node the program takes its own, so the tests can run it without a browser.

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "game/scene/GameApplication.h"
#include "game/result/MySaveFault.h"
#include "platform/shell/GameRun.h"
#include "platform/shell/GameView.h"
#include "platform/shell/HostSide.h"
#include "platform/shell/script/CommandLine.h"
#include "platform/shell/WebLink.h"
#include "platform/web/WebPage.h"

extern "C" void quibo_keep_sdl_helpers();   // library.js

namespace {

// The assets come with the page's data, at this place in its file system.
constexpr const char* kPageAssetDir = "/assets/";
// What it is, its licence, the credits: the desktop's about page, a file of the page's own.
constexpr const char* kAboutPage = "about.html";

// What the page offers the run: the browser's share sheet, clipboard and new tabs, and full screen
// as the browser grants it. The canvas has its viewport's size, whatever that is (a minimum would
// leave the drawing buffer and the box on the page apart); its icon is a file served beside it.
class PageSide : public shell::HostSide {
public:
    shell::HostServices services() override
    {
        shell::HostServices page;
        page.shareSheet = web::openShareSheet;
        page.copyToClipboard = web::copyToClipboard;
        page.openLink = [](const std::string& link) { return shell::isWebLink(link) && web::openInNewTab(link); };
        page.openAboutPage = [] { return web::openInNewTab(kAboutPage); };   // served beside the page
        return page;
    }

    void toggleFullScreen(engine::SdlBackend& window) override { window.toggleFullscreen(); }
};

PageSide page;   // before the run, which holds on to it
std::unique_ptr<shell::GameRun> game;
// What the page's saves (saves.js) last could not do, told once a screen of the game shows.
MySaveFault pageSaveFault = MySaveFault::none;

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
    if (pageSaveFault != MySaveFault::none && GameView::settledSceneIndex() >= 0) {
        game->tellSaveFailed(pageSaveFault);
        pageSaveFault = MySaveFault::none;
    }
    if (game->step())
        return;
    emscripten_cancel_main_loop();
    endRun();
}

} // namespace

// The page calls this when its viewport changed (the phone turned), with the canvas's new size in
// device pixels; before the game runs or after it ended there is nothing to resize.
extern "C" EMSCRIPTEN_KEEPALIVE void quibo_resize_canvas(int width, int height)
{
    if (game)
        game->resizeSurface(width, height);
}

// The page's saves could not be kept: 1 the browser's quota is used up, 2 the browser keeps no storage
// for the page, 3 any other failure of the write. Told on screen as the game's own saves are.
extern "C" EMSCRIPTEN_KEEPALIVE void quibo_tell_save_failed(int fault)
{
    switch (fault) {
    case 1: pageSaveFault = MySaveFault::storageQuota; break;
    case 2: pageSaveFault = MySaveFault::storageRefused; break;
    default: pageSaveFault = MySaveFault::notWritten; break;
    }
}

int main(int argc, char** argv)
{
    GameApplication::nameTheEngine();
    quibo_keep_sdl_helpers();
    setenv("QUIBO_ASSET_DIR", kPageAssetDir, 0);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    shell::CommandLineResult line = shell::parseCommandLine(arguments);
    if (const std::optional<int> status = shell::answerWithoutRunning(line, ""))
        return *status;
    const bool window = line.options.video == shell::RunOptions::Video::Window;
    game = std::make_unique<shell::GameRun>(std::move(line.options), &page);
    if (const int status = game->begin(); status != shell::GameRun::kExitOk) {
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
