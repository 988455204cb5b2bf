#include "platform/shell/keyboard/KeyboardPlay.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchTargets.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "platform/shell/ShellBackend.h"
#include "platform/shell/keyboard/HelpText.h"
#include "platform/shell/HostOverlay.h"
#include "platform/shell/GameView.h"

namespace shell {

namespace {

constexpr int kPressFrames = 2;   // down in one frame, up two frames later, as a script's tap and a finger

} // namespace

KeyboardPlay::KeyboardPlay(HostOverlay& overlay_, ShellBackend& backend_, std::function<void()> toggleFullScreen_)
    : overlay(overlay_), backend(backend_), toggleFullScreen(std::move(toggleFullScreen_))
{
}

void KeyboardPlay::press(HostKey key)
{
    if (overlay.isDialogOpen()) {
        pressInDialog(key);
        return;
    }
    if (key != HostKey::Back && key != HostKey::Menu) {
        used = true;
        followScreen();
    }
    engine::KeypadDispatcher& keypad = *engine::Director::getInstance()->getKeypadDispatcher();
    switch (key) {
    case HostKey::Back: keypad.dispatchBack(); break;
    case HostKey::Menu: keypad.dispatchMenu(); break;
    case HostKey::Help: showHelp(); break;
    case HostKey::FullScreen: toggleFullScreen(); break;
    case HostKey::Press: pressFocused(); break;
    case HostKey::Up: ring.move(FocusRing::Move::Up); break;
    case HostKey::Down: ring.move(FocusRing::Move::Down); break;
    case HostKey::Left: ring.move(FocusRing::Move::Left); break;
    case HostKey::Right: ring.move(FocusRing::Move::Right); break;
    case HostKey::Next: ring.move(FocusRing::Move::Next); break;
    case HostKey::Previous: ring.move(FocusRing::Move::Previous); break;
    }
}

void KeyboardPlay::pressInDialog(HostKey key)
{
    switch (key) {
    case HostKey::Press: overlay.pickDefault(); break;
    case HostKey::Back: overlay.cancel(); break;
    // The first button sits on the right: Left goes on to the second, Tab reads left to right and
    // goes round.
    case HostKey::Left: overlay.moveHighlight(1, false); break;
    case HostKey::Right: overlay.moveHighlight(-1, false); break;
    case HostKey::Next: overlay.moveHighlight(-1); break;
    case HostKey::Previous: overlay.moveHighlight(1); break;
    case HostKey::FullScreen: toggleFullScreen(); break;
    default: break;   // the menu key and the help do nothing under a dialog
    }
}

void KeyboardPlay::pressFocused()
{
    if (pressing)
        return;
    pressing = ring.pressPoint();
    if (!pressing)
        return;
    overlay.dismissNotice();
    backend.queueTouch(ShellBackend::TouchPhase::Began, *pressing);
    framesToLift = kPressFrames;
}

void KeyboardPlay::afterFrame()
{
    if (pressing && --framesToLift <= 0) {
        backend.queueTouch(ShellBackend::TouchPhase::Ended, *pressing);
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
        ring.follow({}, scene);
        return;
    }
    ring.follow(engine::touchTargets(scene, *director->getTouchDispatcher()), scene);
}

void KeyboardPlay::showHelp()
{
    overlay.showDialog(helpDialog(engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese));
}

} // namespace shell
