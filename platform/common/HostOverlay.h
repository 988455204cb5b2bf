#pragma once

#include <deque>

#include "platform/common/HostPresenter.h"

namespace engine {
class Node;
class Scene;
}

namespace desktop {

class HostDialogLayer;

// Shows the host's dialogs and notices as nodes above the scene on screen. They belong to no scene
// of the game: follow() moves them onto whichever scene is shown (the incoming one during a
// transition), so a scene change never takes them away.
class HostOverlay : public HostPresenter {
public:
    static constexpr int kDialogZ = 1000000;
    static constexpr int kNoticeZ = 999999;
    static constexpr float kNoticeSeconds = 2.0f;

    HostOverlay() = default;
    ~HostOverlay() override;
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    void showDialog(HostDialog dialog) override;
    bool isDialogOpen() const override { return openDialog != nullptr; }
    bool pickDefault() override;
    bool cancel() override;
    void showNotice(const std::string& text) override;

    // Keeps the overlay on the scene shown now; the run loop calls it after every frame.
    void follow();
    // Removes everything (the run ends).
    void clear();

    HostDialogLayer* dialogLayer() const { return openDialog; }
    engine::Node* noticeNode() const { return notice; }

    // The scene the player sees: the running one, or the incoming one of a transition.
    static engine::Scene* shownScene();

private:
    void openNext();
    void closeDialog();
    void place(engine::Node* node, int z);

    HostDialogLayer* openDialog = nullptr;   // retained
    engine::Node* notice = nullptr;          // retained
    std::deque<HostDialog> waiting;
};

} // namespace desktop
