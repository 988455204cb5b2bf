#pragma once

#include "platform/shell/HostSide.h"

namespace windows {

// What Windows offers the run of the game: the clipboard (through SDL), web links and the about
// page opened by the shell (ShellExecuteW, so the player's own browser shows them), the game's icon
// on its window, and F11 for full screen. The window opens at the size asked for.
class WindowsSide : public shell::HostSide {
public:
    shell::HostServices services() override;
    std::string windowIcon() const override;
    void toggleFullScreen(engine::SdlBackend& window) override;
};

} // namespace windows
