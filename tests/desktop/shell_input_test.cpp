// What the desktop's keys and game controllers mean, from real SDL events: keys pushed through SDL's
// queue and a controller made with SDL's virtual joystick, plugged in after the game started,
// pulled out and plugged in again. Each reaches the key router as the move of keyboard play it means.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NullBackend.h"
#include "platform/shell/ShellBackend.h"
#include "platform/shell/keyboard/GameControllers.h"
#include "support/EngineFixture.h"

using shell::HostKey;

namespace {

class DesktopInput : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, because frame() polls with its
        // director.
        EngineFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input = std::make_unique<shell::ShellBackend>(std::make_unique<engine::NullBackend>(engine::Size(720, 960)),
                                                          true);
        // Both callbacks hold this fixture, and dialogOpen is read at each call, so a test can
        // open the dialog halfway through.
        input->setKeyRouter([this](HostKey key) { routed.emplace_back(hostKeyName(key)); });
        input->setCapturesKeys([this]() { return dialogOpen; });
    }

    void TearDown() override
    {
        // A pad of -1 means none is plugged in, which keeps a pad already pulled out from being
        // detached twice.
        if (pad >= 0)
            SDL_JoystickDetachVirtual(pad);
        // The backend goes while SDL's events still run, since it may have a controller open. The
        // flush then keeps leftover events from reaching the next test.
        input.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        EngineFixture::TearDown();
    }

    // SDL's pump (which reads the controllers), then the frame's input.
    std::vector<std::string> frame()
    {
        SDL_PumpEvents();
        // Cleared so that the answer holds the moves of this one frame and none from earlier ones.
        routed.clear();
        input->pollEvents(*director());
        return routed;
    }

    std::vector<std::string> pressKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod)
    {
        // Zeroed, so the repeat flag is 0 and each push counts as a fresh press. The modifiers
        // travel inside the event; SDL's own modifier state is not touched. No key-up follows.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
        return frame();
    }

    // The asserts here end this function but not the test that called it, which goes on with its
    // next line.
    void plugIn()
    {
        SDL_VirtualJoystickDesc pad_{};
        pad_.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad_.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One axis and one button for each of SDL's controller constants, so button() and axis()
        // can pass those constants as the joystick's own numbers.
        pad_.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad_.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad_.name = "Test pad";
        pad = SDL_JoystickAttachVirtualEx(&pad_);
        ASSERT_GE(pad, 0) << SDL_GetError();
        frame();   // the controller is heard of, then opened
        ASSERT_EQ(input->controllers()->openCount(), 1u);
        // SDL finds a joystick by instance id only while it is open, so this must follow the frame
        // in which the backend opened it. The pointer is borrowed and is not closed here.
        stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
        ASSERT_NE(stick, nullptr);
    }

    // The frame at the end lets the backend hear of the removal; pad and stick are cleared first
    // because neither refers to a device any more.
    void pullOut()
    {
        SDL_JoystickDetachVirtual(pad);
        pad = -1;
        stick = nullptr;
        frame();
    }

    // Answers the moves of the press alone. The release gets its own frame, so that the next press
    // of the same button is a new one; its moves are dropped.
    std::vector<std::string> button(SDL_GameControllerButton which)
    {
        SDL_JoystickSetVirtualButton(stick, which, SDL_PRESSED);
        const std::vector<std::string> down = frame();
        SDL_JoystickSetVirtualButton(stick, which, SDL_RELEASED);
        frame();
        return down;
    }

    std::vector<std::string> axis(SDL_GameControllerAxis which, Sint16 value)
    {
        // SDL takes the new value up at its next joystick update, which the pump in frame()
        // brings. The axis stays there until it is set again, so a test must return it to 0
        // itself.
        SDL_JoystickSetVirtualAxis(stick, which, value);
        return frame();
    }

    std::unique_ptr<shell::ShellBackend> input;
    std::vector<std::string> routed;
    bool dialogOpen = false;
    int pad = -1;
    SDL_Joystick* stick = nullptr;
};

using Keys = std::vector<std::string>;

} // namespace

TEST_F(DesktopInput, KeysMeanTheirMovesAndTabGoesForward)
{
    struct Case {
        const char* what;
        SDL_Scancode scancode;
        SDL_Keycode sym;
        Uint16 mod;
        Keys routed;
    };
    // Several rows share a key and differ in the modifier alone: Tab with Shift turns back, Enter
    // with Alt switches full screen, and the slash key with Shift is the question mark.
    const Case cases[] = {
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, {"next"}},
        {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, {"previous"}},
        {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, {"up"}},
        {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, {"down"}},
        {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, {"left"}},
        {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, {"right"}},
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, {"press"}},
        {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, {"press"}},
        {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, {"fullScreen"}},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, {"help"}},
        {"?", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, {"help"}},
        {"Escape goes to the game itself", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, {}},
        {"a letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pressKey(c.scancode, c.sym, c.mod), c.routed) << c.what;
    // With the capture callback answering true, the Escape that was routed nowhere in the table
    // becomes "back".
    dialogOpen = true;
    EXPECT_EQ(pressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE), Keys{"back"}) << "Escape under a dialog";
}

TEST_F(DesktopInput, AControllerPluggedInLaterPlaysAndComesBackAfterItWasPulledOut)
{
    EXPECT_EQ(input->controllers()->openCount(), 0u);
    plugIn();
    struct Case {
        SDL_GameControllerButton button;
        Keys routed;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {"up"}},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"down"}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"left"}},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"right"}},
        {SDL_CONTROLLER_BUTTON_A, {"press"}},          {SDL_CONTROLLER_BUTTON_B, {"back"}},
        {SDL_CONTROLLER_BUTTON_START, {"help"}},       {SDL_CONTROLLER_BUTTON_X, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(button(c.button), c.routed) << SDL_GameControllerGetStringForButton(c.button);

    // The left stick moves once past half way, and again only after coming back to the middle.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Keys{"right"});
    // Pushing farther, from 30000 to 32000, is still the same push and gives no second move.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 32000), Keys{});
    // 12000 is about 37 percent of the full 32767: under half way, yet not near enough to the
    // middle to count as let go.
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 12000), Keys{}) << "not yet back";
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), Keys{});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), Keys{"left"});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), Keys{});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), Keys{"down"});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 0), Keys{});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), Keys{"up"});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), Keys{}) << "the right stick is not the ring's";

    pullOut();
    EXPECT_EQ(input->controllers()->openCount(), 0u);
    // The pad gets a new instance id when it is attached again, so plugIn() looks the stick up
    // anew.
    plugIn();
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A), Keys{"press"});
}
