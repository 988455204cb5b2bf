#pragma once

#include <functional>
#include <string>

#include "platform/shell/StandInHost.h"

namespace engine {
class SdlBackend;
}

namespace shell {

// What the host program around the run offers of its own system, built by its main(): the
// services the stand-in host uses (clipboard, share sheet, links, the about page) and the keeping
// of the game's window (its icon, where and how large it opens, what is kept of it for the next
// run, full screen). The run asks for none of it without a window. Every part has a default that
// offers nothing: a page's canvas, for one, has the size of its viewport and no icon of its own.
class HostSide {
public:
    virtual ~HostSide() = default;

    // What the stand-in host may use of the system; a missing function means it cannot do that here.
    virtual HostServices services() { return {}; }
    // How the host program tells the player something later on (a page no browser showed): a
    // notice over the game; null when the run ends.
    virtual void tellPlayerWith(std::function<void(const std::string& notice)> tell) { (void)tell; }

    // Why no window can open here (no display to show it on), in one line; empty when one can.
    virtual std::string whyNoWindow() const { return {}; }
    // The window's icon, a file among the assets; empty for none.
    virtual std::string windowIcon() const { return {}; }
    // Before the window opens, with the size asked for (`sizeGiven`: on the command line): the size
    // it opens at, changed in place, and whether it opens full screen.
    virtual bool placeWindow(int& width, int& height, bool sizeGiven)
    {
        (void)width, (void)height, (void)sizeGiven;
        return false;
    }
    // The window is open / about to close (what it was is kept for the next run).
    virtual void windowOpened(engine::SdlBackend& window) { (void)window; }
    virtual void windowClosing(engine::SdlBackend& window) { (void)window; }
    // The player asked for full screen, or to leave it.
    virtual void toggleFullScreen(engine::SdlBackend& window) { (void)window; }

    // Before the sound player opens.
    virtual void beforeSound() {}
    // After every frame: the host's own upkeep.
    virtual void afterFrame() {}
};

} // namespace shell
