#pragma once

#include <deque>
#include <string>

#include "platform/shell/HostPresenter.h"

namespace engine {
class Node;
class Scene;
}

namespace shell {

class HostDialogLayer;

// Shows the host's dialogs and notices as nodes above the scene on screen. They belong to no scene
// of the game: follow() moves them onto whichever scene is shown (the incoming one during a
// transition), so a scene change never takes them away.
class HostOverlay : public HostPresenter {
public:
    static constexpr int kDialogZ = 1000000;
    static constexpr int kNoticeZ = 999999;
    // How long a notice stays: long enough to read it, 2.5 s for a few words and a second more for
    // every further 15 characters, at most 10 s. It also goes at the player's next touch and with
    // the scene it was shown on, so it never covers the next screen's buttons.
    static float noticeSeconds(const std::string& text);

    HostOverlay() = default;
    ~HostOverlay() override;
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    void showDialog(HostDialog dialog) override;
    bool isDialogOpen() const override { return openDialog != nullptr; }
    bool pickDefault() override;
    bool cancel() override;
    void showNotice(const std::string& text) override;
    void showLastingNotice(const std::string& text) override;
    // Arrows and Tab move the open dialog's highlight (the first button sits on the right).
    void moveHighlight(int step, bool wraps = true);
    // A "Paused" sign over the game while the window is in the background.
    void showPaused(bool paused, const std::string& text);
    engine::Node* pausedNode() const { return pausedSign; }

    // Keeps the dialogs on the scene shown now and lets a notice go with the scene it was shown on;
    // the run loop calls it after every frame.
    void follow();
    // The player touched the screen: the notice has been seen.
    void dismissNotice();
    // Removes everything (the run ends).
    void clear();

    HostDialogLayer* dialogLayer() const { return openDialog; }
    engine::Node* noticeNode() const { return notice; }
    // The text of the notice on the screen now, as drawn; empty when none shows.
    std::string shownNoticeText() const;

private:
    void openNext();
    void closeDialog();
    void place(engine::Node* node, int z);
    void putNotice(const std::string& text, bool lasting);

    HostDialogLayer* openDialog = nullptr;   // retained
    engine::Node* notice = nullptr;          // retained
    engine::Node* pausedSign = nullptr;      // retained
    std::deque<HostDialog> waiting;
};

} // namespace shell
