#pragma once

#include <string>

#include "platform/desktop/BrowserLauncher.h"
#include "platform/shell/HostSide.h"

namespace desktop {

// What the desktop offers the run of the game: the system's clipboard, web links and the about page
// opened with the desktop's opener, and a window that opens as it was left (unless --size says
// otherwise), never below half the design size nor above the screen's, with the game's icon, and F11
// for full screen, undone where it does not take the screen. No window without a display. The audio
// library's own error printing is kept off the terminal before the sound player opens.
class DesktopSide : public shell::HostSide {
public:
    // `opener`: the program that hands links and pages to the browser.
    explicit DesktopSide(std::string opener = "xdg-open") : browser(std::move(opener)) {}

    shell::HostServices services() override;
    // A link or page no browser showed is told on screen, with where the page is.
    void tellPlayerWith(std::function<void(const std::string& notice)> tell) override;

    std::string whyNoWindow() const override;
    std::string windowIcon() const override;
    bool placeWindow(int& width, int& height, bool sizeGiven) override;
    void windowOpened(engine::SdlBackend& window) override;
    void windowClosing(engine::SdlBackend& window) override;
    void toggleFullScreen(engine::SdlBackend& window) override;

    void beforeSound() override;
    void afterFrame() override;

private:
    static constexpr unsigned long kFullScreenCheckFrames = 60;

    void checkFullScreen();

    BrowserLauncher browser;
    int openedWidth = 0;    // the window's size as a window (as it opened, or before full screen),
    int openedHeight = 0;   // kept when it closes full screen
    engine::SdlBackend* window = nullptr;   // while it is open
    bool wasFullScreen = false;
    unsigned long fullScreenCheckFrame = 0;   // when to see whether full screen took the screen
};

} // namespace desktop
