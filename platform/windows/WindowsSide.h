#pragma once

#include "platform/shell/HostSide.h"
#include "platform/shell/KeptWindow.h"

namespace windows {

// What Windows offers the run of the game: the clipboard (through SDL), web links and the about
// page opened by the shell (ShellExecuteW, so the player's own browser shows them), and a window
// with the game's icon that opens as the player left it (the shell's KeptWindow), F11 for full screen.
class WindowsSide : public shell::HostSide {
public:
    shell::HostServices services() override;
    std::string windowIcon() const override;
    bool placeWindow(int& width, int& height, bool sizeGiven) override;
    void windowOpened(engine::SdlBackend& window) override;
    void windowClosing(engine::SdlBackend& window) override;
    void toggleFullScreen(engine::SdlBackend& window) override;

private:
    shell::KeptWindow keptWindow;
};

} // namespace windows
