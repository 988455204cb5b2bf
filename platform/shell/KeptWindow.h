#pragma once

#include "platform/shell/WindowPlacement.h"

namespace engine {
class SdlBackend;
}

namespace shell {

// A game window that opens as the player left it (unless --size says otherwise), never below half
// the design size: what a host whose windows the player sizes (the desktop's, Windows') does with
// its HostSide's window calls.
class KeptWindow {
public:
    // The size the window opens at, changed in place; answers whether it opens full screen.
    bool place(int& width, int& height, bool sizeGiven);
    // Below half the design size the texts cannot be read.
    void opened(engine::SdlBackend& window) const;
    // The window's size and full screen go with the settings, for the next run.
    void closing(engine::SdlBackend& window) const;

private:
    int openedWidth = 0;    // the window's size as it opened, kept when it closes full screen
    int openedHeight = 0;
};

} // namespace shell
