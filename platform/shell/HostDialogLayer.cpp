/*
 * Builds a dialog out of colour layers and labels and turns touches or keyboard calls into a
 * single answer. build() lays everything out once and records each button's rectangle; hit
 * testing, the ring and buttonRect() work from those records. Touch and keyboard keep separate
 * state: pressed is the button a touch went down on, 0 for none, and keyboardChoice is the one
 * Enter would press. highlight() paints both, and choose() is where both ways of answering meet.
 */
#include "platform/shell/HostDialogLayer.h"

#include <algorithm>
#include <utility>

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "platform/shell/keyboard/RingOutline.h"

namespace shell {

namespace {

// The fourth number is opacity: at 150 of 255 the scene still shows through, while the panel at
// 240 hides nearly everything behind it.
const engine::ColorRGBA8 kDim(0, 0, 0, 150);
const engine::ColorRGBA8 kPanel(34, 38, 58, 240);
const engine::ColorRGB8 kTitleColour(255, 214, 96);
const engine::ColorRGB8 kMessageColour(236, 238, 246);
// The highlighted button is the bright one, ringed as the focus ring rings what Enter presses; a
// button held by a touch lightens.
const engine::ColorRGB8 kHighlightedFace(214, 138, 36);
const engine::ColorRGB8 kHighlightedFacePressed(246, 176, 70);
const engine::ColorRGB8 kOtherFace(78, 84, 112);
const engine::ColorRGB8 kOtherFacePressed(112, 120, 156);

constexpr float kPanelMaxWidth = 620;
constexpr float kScreenMargin = 24;
constexpr float kPadding = 34;
constexpr float kGap = 22;
constexpr float kButtonHeight = 82;
constexpr float kButtonGap = 24;
constexpr float kButtonMaxWidth = 260;
constexpr float kTitleSize = 40;
constexpr float kMessageSize = 30;
constexpr float kButtonTextSize = 32;

engine::Label* textLabel(const std::string& text, float size, float width, const engine::ColorRGB8& colour)
{
    // Only the width is fixed; the height of 0 leaves the label to grow with its wrapped lines,
    // and build() measures it afterwards to size the panel.
    engine::Label* label = engine::Label::create(text, "", size, engine::Size(width, 0),
                                                 engine::TextHAlignment::Center);
    if (label)
        label->setColor(colour);
    return label;
}

} // namespace

HostDialogLayer* HostDialogLayer::create(HostDialog dialog, const engine::Point& visibleOrigin,
                                         const engine::Size& visibleSize, std::function<void()> onClosed)
{
    return engine::createInitialised<HostDialogLayer>(&HostDialogLayer::build, std::move(dialog), visibleOrigin, visibleSize, std::move(onClosed));
}

bool HostDialogLayer::build(HostDialog dialog_, const engine::Point& origin, const engine::Size& visibleSize,
                            std::function<void()> onClosed_)
{
    if (!Layer::init())
        return false;
    dialog = std::move(dialog_);
    onClosed = std::move(onClosed_);
    // An empty list gets one button, since otherwise no touch could answer the dialog.
    if (dialog.buttons.empty())
        dialog.buttons.push_back("OK");
    // Later entries are dropped, so a touch can only answer 1 or 2.
    if (dialog.buttons.size() > 2)
        dialog.buttons.resize(2);

    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    engine::LayerColor* dim = engine::LayerColor::create(kDim, visibleSize.width, visibleSize.height);
    dim->setPosition(origin);
    addChild(dim);

    const float panelWidth = std::min(kPanelMaxWidth, visibleSize.width - 2 * kScreenMargin);
    const float inner = panelWidth - 2 * kPadding;
    engine::Label* title = textLabel(dialog.title, kTitleSize, inner, kTitleColour);
    engine::Label* message =
        textLabel(dialog.message, dialog.messageSize > 0 ? dialog.messageSize : kMessageSize, inner, kMessageColour);
    const float titleHeight = title ? title->getContentSize().height : 0;
    const float messageHeight = message ? message->getContentSize().height : 0;
    // With a title 48 high and a message 36 high this is 68 + 48 + 22 + 36 + 44 + 82 = 300, unless
    // the screen less its margins is lower. A label that could not be made counts as 0 high, but
    // its gap stays.
    const float panelHeight = std::min(visibleSize.height - 2 * kScreenMargin,
                                       2 * kPadding + titleHeight + kGap + messageHeight + 2 * kGap + kButtonHeight);

    const engine::Point centre(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
    const float left = centre.x - panelWidth / 2;
    const float top = centre.y + panelHeight / 2;
    const float bottom = centre.y - panelHeight / 2;

    engine::LayerColor* panel = engine::LayerColor::create(kPanel, panelWidth, panelHeight);
    panel->setPosition(left, bottom);
    addChild(panel);
    if (title) {
        title->setPosition(centre.x, top - kPadding - titleHeight / 2);
        addChild(title);
    }
    if (message) {
        message->setPosition(centre.x, top - kPadding - titleHeight - kGap - messageHeight / 2);
        addChild(message);
    }

    // The first button sits on the right, as on Android.
    const std::size_t count = dialog.buttons.size();
    // On a screen 720 wide with origin 0, inner is 552: two buttons could be 264 each but stop at
    // 260. The row is then 544 wide and ends at 632, so the first button starts at 372 and the
    // second at 88.
    const float buttonWidth =
        std::min(kButtonMaxWidth, (inner - kButtonGap * static_cast<float>(count - 1)) / static_cast<float>(count));
    const float rowWidth = buttonWidth * static_cast<float>(count) + kButtonGap * static_cast<float>(count - 1);
    const float rowRight = centre.x + rowWidth / 2;
    for (std::size_t i = 0; i < count; ++i) {
        Button button;
        const float x = rowRight - buttonWidth * static_cast<float>(i + 1) - kButtonGap * static_cast<float>(i);
        button.rect = engine::Rect(x, bottom + kPadding, buttonWidth, kButtonHeight);
        button.face = engine::LayerColor::create(engine::ColorRGBA8(kOtherFace, 255), buttonWidth, kButtonHeight);
        button.face->setPosition(button.rect.origin);
        addChild(button.face);
        if (engine::Label* text = textLabel(dialog.buttons[i], kButtonTextSize, buttonWidth - 12,
                                            engine::ColorRGB8(255, 255, 255))) {
            text->setPosition(button.rect.getMidX(), button.rect.getMidY());
            addChild(text);
        }
        buttons.push_back(button);
    }
    // A request out of range is pulled to a real button, so 0 becomes 1 and highlight() has a
    // rectangle to ring.
    keyboardChoice = std::clamp(dialog.highlighted, 1, static_cast<int>(count));
    ring = RingOutline::create();
    addChild(ring);
    highlight(0);
    return true;
}

engine::Rect HostDialogLayer::buttonRect(int result) const
{
    if (result < 1 || result > static_cast<int>(buttons.size()))
        return engine::Rect();
    return buttons[static_cast<std::size_t>(result - 1)].rect;
}

int HostDialogLayer::buttonAt(const engine::Point& point) const
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].rect.containsPoint(point))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void HostDialogLayer::moveHighlight(int step, bool wraps)
{
    const int count = static_cast<int>(buttons.size());
    // Counted from 0 for the modulo; count is added because a negative remainder stays negative in
    // C++. From 1 with step -1 and two buttons, -1 + 2 gives 1, so the choice becomes 2.
    keyboardChoice = wraps ? ((keyboardChoice - 1 + step) % count + count) % count + 1
                           : std::clamp(keyboardChoice + step, 1, count);
    highlight(pressed);
}

// The keyboard's choice is bright and ringed; a button held by a touch lightens.
void HostDialogLayer::highlight(int held)
{
    // Every face is painted anew on each call, so a caller need not undo the last highlight.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int result = static_cast<int>(i) + 1;
        const bool chosen = result == keyboardChoice;
        const bool lit = result == held;
        buttons[i].face->setColor(chosen ? (lit ? kHighlightedFacePressed : kHighlightedFace)
                                         : (lit ? kOtherFacePressed : kOtherFace));
    }
    RingOutline::place(ring, buttonRect(keyboardChoice));
}

void HostDialogLayer::choose(int result)
{
    if (answered)
        return;
    // Set before the callbacks run, so a second call, even from inside one of them, does nothing.
    answered = true;
    setTouchEnabled(false);
    // The answer may open the next dialog; this one is closed first.
    const std::function<void(int)> answer = dialog.answer;
    const std::function<void()> closed = onClosed;
    // Closing may drop the last other reference to this layer; the extra one keeps it alive until
    // both callbacks have returned.
    retain();
    if (closed)
        closed();
    if (answer)
        answer(result);
    release();
}

bool HostDialogLayer::onTouchBegan(engine::Touch* touch)
{
    if (answered)
        return false;
    pressed = buttonAt(convertToNodeSpace(touch->getLocation()));
    highlight(pressed);
    return true;   // every touch is the dialog's while it is open
}

void HostDialogLayer::onTouchMoved(engine::Touch* touch)
{
    // pressed stays as it was, so sliding off the button only takes its light away and sliding
    // back lights it again.
    highlight(buttonAt(convertToNodeSpace(touch->getLocation())) == pressed ? pressed : 0);
}

void HostDialogLayer::onTouchEnded(engine::Touch* touch)
{
    const int released = buttonAt(convertToNodeSpace(touch->getLocation()));
    highlight(0);
    if (pressed != 0 && released == pressed)
        choose(pressed);
    pressed = 0;
}

// A cancelled touch ends without an answer and leaves the keyboard's choice alone.
void HostDialogLayer::onTouchCancelled(engine::Touch*)
{
    highlight(0);
    pressed = 0;
}

} // namespace shell
