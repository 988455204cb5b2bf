#pragma once

#include <functional>
#include <optional>

#include "engine/core/Geometry.h"
#include "platform/shell/HostKey.h"
#include "platform/shell/keyboard/FocusRing.h"

namespace shell {

class ShellBackend;
class HostOverlay;

// What the host's keys do in the game: under a host dialog they move its highlight, press
// or cancel it; otherwise the back and menu keys go to the game, F1 or ? shows how to play, and
// the arrows, Tab, Enter and Space drive the focus ring, whose press is a touch queued at the
// ringed box's centre (down now, up two frames later), as a finger would make it.
class KeyboardPlay {
public:
    KeyboardPlay(HostOverlay& overlay, ShellBackend& backend, std::function<void()> toggleFullScreen);
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    void press(HostKey key);
    // After every frame: lifts a press that is due and keeps the ring on what the screen shows.
    void afterFrame();

private:
    void pressInDialog(HostKey key);
    void pressFocused();
    void followScreen();
    void showHelp();

    HostOverlay& overlay;
    ShellBackend& backend;
    std::function<void()> toggleFullScreen;
    FocusRing ring;
    bool used = false;                        // the ring follows the screen once a key was used
    std::optional<engine::Point> pressing;    // a press of the ring, until it is lifted
    int framesToLift = 0;
};

} // namespace shell
