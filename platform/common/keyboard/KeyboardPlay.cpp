#include "platform/common/keyboard/KeyboardPlay.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchTargets.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "platform/common/DesktopBackend.h"
#include "platform/common/keyboard/HelpText.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/autoplay/GameView.h"

namespace desktop {

namespace {

constexpr int kPressFrames = 2;   // down in one frame, up two frames later, as a script's tap and a finger

} // namespace

KeyboardPlay::KeyboardPlay(HostOverlay& overlay_, DesktopBackend& backend_, std::function<void()> toggleFullScreen_)
    : overlay(overlay_), backend(backend_), toggleFullScreen(std::move(toggleFullScreen_))
{
}

void KeyboardPlay::press(DesktopKey key)
{
    // An open dialog takes every key, so nothing reaches the game beneath it.
    if (overlay.isDialogOpen()) {
        pressInDialog(key);
        return;
    }
    // Back and Menu go straight to the game and do not bring the ring into use. For the other keys
    // the targets are fetched before the key is handled, since on the very first one the ring
    // would still have an empty list.
    if (key != DesktopKey::Back && key != DesktopKey::Menu) {
        used = true;
        followScreen();
    }
    engine::KeypadDispatcher& keypad = *engine::Director::getInstance()->getKeypadDispatcher();
    switch (key) {
    case DesktopKey::Back: keypad.dispatchBack(); break;
    case DesktopKey::Menu: keypad.dispatchMenu(); break;
    case DesktopKey::Help: showHelp(); break;
    case DesktopKey::FullScreen: toggleFullScreen(); break;
    case DesktopKey::Press: pressFocused(); break;
    case DesktopKey::Up: ring.move(FocusRing::Move::Up); break;
    case DesktopKey::Down: ring.move(FocusRing::Move::Down); break;
    case DesktopKey::Left: ring.move(FocusRing::Move::Left); break;
    case DesktopKey::Right: ring.move(FocusRing::Move::Right); break;
    case DesktopKey::Next: ring.move(FocusRing::Move::Next); break;
    case DesktopKey::Previous: ring.move(FocusRing::Move::Previous); break;
    }
}

void KeyboardPlay::pressInDialog(DesktopKey key)
{
    switch (key) {
    case DesktopKey::Press: overlay.pickDefault(); break;
    case DesktopKey::Back: overlay.cancel(); break;
    // The first button sits on the right: Left goes on to the second, Tab reads left to right and
    // goes round.
    case DesktopKey::Left: overlay.moveHighlight(1, false); break;
    case DesktopKey::Right: overlay.moveHighlight(-1, false); break;
    case DesktopKey::Next: overlay.moveHighlight(-1); break;
    case DesktopKey::Previous: overlay.moveHighlight(1); break;
    case DesktopKey::FullScreen: toggleFullScreen(); break;
    default: break;   // the menu key and the help do nothing under a dialog
    }
}

void KeyboardPlay::pressFocused()
{
    // One press at a time: a second one before the lift is dropped, so each Began is followed by
    // its own Ended.
    if (pressing)
        return;
    pressing = ring.pressPoint();
    if (!pressing)
        return;
    overlay.dismissNotice();
    backend.queueTouch(DesktopBackend::TouchPhase::Began, *pressing);
    // Counted down in afterFrame: the first call leaves 1, the second reaches 0 and lifts.
    framesToLift = kPressFrames;
}

void KeyboardPlay::afterFrame()
{
    // The lift goes to the stored point, not to the ring's present place, so an arrow key pressed
    // in between cannot turn the tap into a drag. It also happens if a dialog has opened
    // meanwhile.
    if (pressing && --framesToLift <= 0) {
        backend.queueTouch(DesktopBackend::TouchPhase::Ended, *pressing);
        pressing.reset();
    }
    if (used)
        followScreen();
}

void KeyboardPlay::followScreen()
{
    engine::Scene* scene = GameView::shownScene();
    const engine::Director* director = engine::Director::getInstance();
    // Under a dialog the keys move the dialog's highlight; during a scene change nothing is pressed.
    if (!scene || overlay.isDialogOpen() || director->getNextScene()) {
        // An empty list hides the ring but, with the same scene, keeps its place, so it returns to
        // its box when the dialog closes. Without a scene the place is forgotten.
        ring.follow({}, scene);
        return;
    }
    ring.follow(engine::touchTargets(scene, *director->getTouchDispatcher()), scene);
}

void KeyboardPlay::showHelp()
{
    overlay.showDialog(helpDialog(engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese));
}

} // namespace desktop
