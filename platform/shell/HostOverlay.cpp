/*
 * Keeps up to three retained nodes, a dialog, a notice and a paused sign, above the scene on
 * screen. Dialogs queue in `waiting`: showDialog() opens the front one when none is open, and the
 * callback given to each layer leads through closeDialog() to the next. Notices and the sign are
 * both drawn by textBox(). follow() has to run regularly: it carries the dialog and the sign to
 * the shown scene and frees a notice that has faded or whose scene has gone.
 */
#include "platform/shell/HostOverlay.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Sequence.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/shell/HostDialogLayer.h"
#include "platform/shell/GameView.h"

namespace shell {

namespace {

constexpr float kNoticeTextSize = 30;
constexpr float kNoticePadding = 18;
// Between the result's figures and its buttons: the notice covers no button of any screen.
constexpr float kNoticeHeightShare = 0.36f;
constexpr float kNoticeFade = 0.4f;
constexpr float kNoticeShortest = 2.5f;
constexpr std::size_t kNoticeFewWords = 30;      // characters read in the shortest time
constexpr float kNoticeCharactersPerSecond = 15;
constexpr float kNoticeLongest = 10;

// Gives back the reference taken when the node was stored and nulls the caller's pointer, so a
// second call does nothing.
void releaseNode(engine::Node*& node)
{
    if (!node)
        return;
    node->removeFromParent();
    node->release();
    node = nullptr;
}

} // namespace

HostOverlay::~HostOverlay()
{
    clear();
}

void HostOverlay::place(engine::Node* node, int z)
{
    engine::Scene* scene = GameView::shownScene();
    // follow() comes here again and again, so a node already on the shown scene is left alone.
    // With no scene shown the node stays where it is until a later call.
    if (!node || !scene || node->getParent() == scene)
        return;
    // Keeps the node alive between leaving the old parent and joining the new one, whatever other
    // references it has.
    node->retain();
    node->removeFromParent(false);
    scene->addChild(node, z);
    node->release();
}

void HostOverlay::showDialog(HostDialog dialog)
{
    waiting.push_back(std::move(dialog));
    if (!openDialog)
        openNext();
}

void HostOverlay::openNext()
{
    engine::Director* director = engine::Director::getInstanceIfAny();
    if (waiting.empty() || !director)
        return;
    HostDialog dialog = std::move(waiting.front());
    waiting.pop_front();
    openDialog = HostDialogLayer::create(std::move(dialog), director->getVisibleOrigin(), director->getVisibleSize(),
                                         [this]() { closeDialog(); });
    if (!openDialog)
        return;
    openDialog->retain();
    place(openDialog, kDialogZ);
}

void HostOverlay::closeDialog()
{
    // releaseNode() takes a reference to an engine::Node pointer, which openDialog cannot bind to,
    // hence the copy. Nulling openDialog first makes isDialogOpen() false before the layer leaves
    // the scene.
    engine::Node* node = openDialog;
    openDialog = nullptr;
    releaseNode(node);
    openNext();
}

bool HostOverlay::pickDefault()
{
    if (!openDialog)
        return false;
    openDialog->choose(openDialog->highlighted());
    return true;
}

void HostOverlay::moveHighlight(int step, bool wraps)
{
    if (openDialog)
        openDialog->moveHighlight(step, wraps);
}

bool HostOverlay::cancel()
{
    if (!openDialog)
        return false;
    // kCancelled has the second button's number, so a dialog with a single button can answer 2 as
    // well.
    openDialog->choose(kCancelled);
    return true;
}

namespace {

// A line of text on a dark box, centred across the visible area with its lower edge at `bottom`.
engine::LayerColor* textBox(const std::string& text, const engine::Point& origin, const engine::Size& visible,
                            float bottom)
{
    engine::Label* label = engine::Label::create(text, "", kNoticeTextSize, engine::Size(visible.width - 80, 0),
                                                 engine::TextHAlignment::Center);
    if (!label)
        return nullptr;
    const engine::Size textSize = label->getContentSize();
    const engine::Size box(textSize.width + 2 * kNoticePadding, textSize.height + 2 * kNoticePadding);
    engine::LayerColor* background = engine::LayerColor::create(engine::ColorRGBA8(20, 22, 34, 225), box.width, box.height);
    background->setPosition(origin.x + (visible.width - box.width) / 2, bottom);
    // Lets the fade that putNotice() runs on the box take the label with it.
    background->setCascadeOpacityEnabled(true);
    label->setPosition(box.width / 2, box.height / 2);
    background->addChild(label);
    return background;
}

} // namespace

float HostOverlay::noticeSeconds(const std::string& text)
{
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a Japanese character
    // of three bytes counts once.
    for (const char byte : text)
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    // The test also keeps the unsigned subtraction from wrapping. 60 characters give 2.5 + 30 / 15
    // = 4.5 s; from 143 characters on the 10 s limit holds.
    const float more = characters > kNoticeFewWords
                           ? static_cast<float>(characters - kNoticeFewWords) / kNoticeCharactersPerSecond
                           : 0;
    return std::min(kNoticeLongest, kNoticeShortest + more);
}

void HostOverlay::showPaused(bool paused, const std::string& text)
{
    engine::Director* director = engine::Director::getInstanceIfAny();
    // The earlier sign goes first, so a repeated call replaces it and a call with `paused` false
    // just removes it.
    releaseNode(pausedSign);
    if (!paused || !director)
        return;
    const engine::Point origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    pausedSign = textBox(text, origin, visible, origin.y + visible.height / 2);
    if (!pausedSign)
        return;
    pausedSign->retain();
    place(pausedSign, kDialogZ + 1);
}

void HostOverlay::showNotice(const std::string& text)
{
    putNotice(text, false);
}

void HostOverlay::showLastingNotice(const std::string& text)
{
    putNotice(text, true);
}

void HostOverlay::putNotice(const std::string& text, bool lasting)
{
    engine::Director* director = engine::Director::getInstanceIfAny();
    if (!director)
        return;
    releaseNode(notice);

    const engine::Point origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    engine::LayerColor* background = textBox(text, origin, visible, origin.y + visible.height * kNoticeHeightShare);
    if (!background)
        return;
    if (!lasting) {
        // The fade is part of the reading time: a short text waits 2.1 s and fades for 0.4 s, 2.5
        // s in all. Hide leaves the box invisible, which is the state follow() looks for before
        // releasing it.
        background->runAction(engine::Sequence::create(
            {engine::DelayTime::create(noticeSeconds(text) - kNoticeFade), engine::FadeOut::create(kNoticeFade),
             engine::Hide::create()}));
    }

    notice = background;
    notice->retain();
    place(notice, kNoticeZ);
}

std::string HostOverlay::shownNoticeText() const
{
    if (!notice || !notice->isVisible() || !notice->getParent() || notice->getChildren().empty())
        return std::string();
    // Relies on textBox() adding the label as the box's one child.
    const auto* label = dynamic_cast<const engine::Label*>(notice->getChildren().front());
    return label ? label->getString() : std::string();
}

void HostOverlay::follow()
{
    place(openDialog, kDialogZ);
    place(pausedSign, kDialogZ + 1);
    // A lasting notice runs no fade, so here it goes through the change of scene alone.
    if (notice && (!notice->isVisible() || notice->getParent() != GameView::shownScene()))
        releaseNode(notice);
}

void HostOverlay::dismissNotice()
{
    releaseNode(notice);
}

void HostOverlay::clear()
{
    // Emptied first, and openNext() is not called as in closeDialog(), so no waiting dialog opens
    // while the current one goes.
    waiting.clear();
    engine::Node* dialog = openDialog;
    openDialog = nullptr;
    releaseNode(dialog);
    releaseNode(notice);
    releaseNode(pausedSign);
}

} // namespace shell
