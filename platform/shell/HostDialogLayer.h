#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "platform/shell/HostPresenter.h"

namespace engine {
class LayerColor;
}

namespace shell {

// A host dialog drawn above the scene: the screen dimmed, a panel with the title, the message and
// the buttons (the first on the right as on Android). The button Enter presses is bright and
// ringed; it starts on the dialog's `highlighted` one. It takes every touch while it
// is open, so nothing under it reacts. A button answers when a touch that went down on it comes up
// on it. Answering calls the dialog's answer once, then `onClosed`.
class HostDialogLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1000000;   // before every handler of the game

    static HostDialogLayer* create(HostDialog dialog, const engine::Point& visibleOrigin,
                                   const engine::Size& visibleSize, std::function<void()> onClosed);

    // Answers as if button `result` (1 or 2) was pressed; kCancelled for the back key.
    void choose(int result);
    // The keyboard's highlight: the button Enter presses, moved by the arrows and Tab. A step of +1
    // goes to the next answer, which sits to the left; `wraps` goes round from the last to the first.
    int highlighted() const { return keyboardChoice; }
    void moveHighlight(int step, bool wraps = true);

    // The button's rectangle in design points (for tests and scripts); empty when there is none.
    engine::Rect buttonRect(int result) const;
    // The outline around the highlighted button.
    const engine::Node* highlightRing() const { return ring; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    bool build(HostDialog dialog, const engine::Point& visibleOrigin, const engine::Size& visibleSize,
               std::function<void()> onClosed);
    int buttonAt(const engine::Point& point) const;   // 1-based; 0 when none
    void highlight(int held);

    struct Button {
        engine::Rect rect;
        engine::LayerColor* face = nullptr;   // a child
    };

    HostDialog dialog;
    std::function<void()> onClosed;
    std::vector<Button> buttons;   // index 0 answers 1
    int pressed = 0;
    int keyboardChoice = 1;
    engine::Node* ring = nullptr;   // a child
    bool answered = false;
};

} // namespace shell
