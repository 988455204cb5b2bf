// SDL input reaches the engine as it would from a window: the mouse as touch 0, fingers as touches of
// their own, window pixels converted to design points, Escape and F1 as the back and menu keys. The
// events go through SDL's own queue, as the window's do.

#include <SDL2/SDL.h>

#include <vector>

#include "engine/input/KeypadDispatcher.h"
#include "engine/app/Application.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "sdl_offscreen_fixture.h"

using namespace engine;

namespace {

struct Recorder : TouchDelegate, KeypadDelegate {
    struct Seen {
        char phase;   // b, m, e, c
        int id;
        Point at;
    };
    std::vector<Seen> touches;
    int backs = 0, menus = 0;

    bool onTouchBegan(Touch* touch) override { return record('b', touch), true; }
    void onTouchMoved(Touch* touch) override { record('m', touch); }
    void onTouchEnded(Touch* touch) override { record('e', touch); }
    void onTouchCancelled(Touch* touch) override { record('c', touch); }
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
    void record(char phase, Touch* touch) { touches.push_back({phase, touch->getID(), touch->getLocation()}); }
};

// `which` is the mouse: SDL_TOUCH_MOUSEID marks the copies SDL makes of a touch screen's fingers.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// `repeat`: SDL's copy of a key that is held down.
SDL_Event key(SDL_Scancode code, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.repeat = repeat;
    event.key.keysym.scancode = code;
    return event;
}

class SdlInput : public SdlOffscreenFixture {
protected:
    void SetUp() override
    {
        SdlOffscreenFixture::SetUp();
        director->runWithScene(Scene::create());
        director->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, true);
        director->getKeypadDispatcher()->addDelegate(&recorder);
    }
    void TearDown() override
    {
        director->getTouchDispatcher()->removeDelegate(&recorder);
        director->getKeypadDispatcher()->removeDelegate(&recorder);
        SdlOffscreenFixture::TearDown();
    }
    bool deliver(std::vector<SDL_Event> events)
    {
        for (SDL_Event& event : events)
            SDL_PushEvent(&event);
        return backend->pollEvents(*director);
    }
    Recorder recorder;
};

void expectTouch(const Recorder::Seen& seen, char phase, int id, const Point& at)
{
    EXPECT_EQ(seen.phase, phase);
    EXPECT_EQ(seen.id, id);
    EXPECT_NEAR(seen.at.x, at.x, 0.01f);
    EXPECT_NEAR(seen.at.y, at.y, 0.01f);
}

} // namespace

TEST_F(SdlInput, MouseIsTouchZeroWhileTheButtonIsHeld)
{
    // Pixel (270, 630) of the 540 × 720 frame is design point (360, 120).
    EXPECT_TRUE(deliver({mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630), mouseMotion(300, 600),
                         mouseButton(SDL_MOUSEBUTTONUP, 300, 600), mouseMotion(20, 20)}));
    ASSERT_EQ(recorder.touches.size(), 3u);
    expectTouch(recorder.touches[0], 'b', 0, {360, 120});
    expectTouch(recorder.touches[1], 'm', 0, {400, 160});
    expectTouch(recorder.touches[2], 'e', 0, {400, 160});
}

TEST_F(SdlInput, FingersAreTouchesOfTheirOwnBesideTheMouse)
{
    EXPECT_TRUE(deliver({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630), finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
                         finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f), finger(SDL_FINGERUP, 77, 0.5f, 0.5f)}));
    ASSERT_EQ(recorder.touches.size(), 4u);
    expectTouch(recorder.touches[0], 'b', 0, {360, 120});
    expectTouch(recorder.touches[1], 'b', 1, {360, 480});
    expectTouch(recorder.touches[2], 'b', 2, {180, 240});
    expectTouch(recorder.touches[3], 'e', 1, {360, 480});
    // A finger that goes down later takes the free number again.
    recorder.touches.clear();
    EXPECT_TRUE(deliver({finger(SDL_FINGERDOWN, 90, 0.5f, 0.5f)}));
    ASSERT_EQ(recorder.touches.size(), 1u);
    EXPECT_EQ(recorder.touches[0].id, 1);
}

// A finger moves its own touch, whatever the other fingers do; a finger SDL never reported down
// moves nothing.
TEST_F(SdlInput, EachFingerMovesAndEndsItsOwnTouch)
{
    EXPECT_TRUE(deliver({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f),
                         finger(SDL_FINGERMOTION, 78, 0.75f, 0.25f), finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f),
                         finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f), finger(SDL_FINGERUP, 78, 0.75f, 0.25f),
                         finger(SDL_FINGERUP, 77, 0.5f, 0.25f)}));
    ASSERT_EQ(recorder.touches.size(), 6u);
    expectTouch(recorder.touches[0], 'b', 1, {360, 480});
    expectTouch(recorder.touches[1], 'b', 2, {180, 240});
    expectTouch(recorder.touches[2], 'm', 2, {540, 720});
    expectTouch(recorder.touches[3], 'm', 1, {360, 720});
    expectTouch(recorder.touches[4], 'e', 2, {540, 720});
    expectTouch(recorder.touches[5], 'e', 1, {360, 720});
}

// On a touch screen SDL reports each finger twice: as the finger, and as a mouse copy of it. Only
// the finger is a touch, so one tap is one touch.
TEST_F(SdlInput, TheMouseCopiesOfAFingerAreNotTouchesAgain)
{
    EXPECT_TRUE(deliver({finger(SDL_FINGERDOWN, 5, 0.5f, 0.875f),
                         mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                         finger(SDL_FINGERMOTION, 5, 0.5f, 0.75f), mouseMotion(270, 540, SDL_TOUCH_MOUSEID),
                         finger(SDL_FINGERUP, 5, 0.5f, 0.75f),
                         mouseButton(SDL_MOUSEBUTTONUP, 270, 540, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}));
    ASSERT_EQ(recorder.touches.size(), 3u);
    expectTouch(recorder.touches[0], 'b', 1, {360, 120});
    expectTouch(recorder.touches[1], 'm', 1, {360, 240});
    expectTouch(recorder.touches[2], 'e', 1, {360, 240});
}

// Only the left button touches; the others, and motion with only them held, do nothing.
TEST_F(SdlInput, TheRightAndMiddleButtonsAreNotTouches)
{
    EXPECT_TRUE(deliver({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630, SDL_BUTTON_RIGHT), mouseMotion(300, 600),
                         mouseButton(SDL_MOUSEBUTTONUP, 300, 600, SDL_BUTTON_RIGHT),
                         mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_MIDDLE),
                         mouseButton(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_MIDDLE)}));
    EXPECT_TRUE(recorder.touches.empty());

    // The right button let go while the left one is held does not end the left one's touch.
    EXPECT_TRUE(deliver({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630), mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630, SDL_BUTTON_RIGHT),
                         mouseButton(SDL_MOUSEBUTTONUP, 270, 630, SDL_BUTTON_RIGHT), mouseMotion(300, 600)}));
    ASSERT_EQ(recorder.touches.size(), 2u);
    expectTouch(recorder.touches[0], 'b', 0, {360, 120});
    expectTouch(recorder.touches[1], 'm', 0, {400, 160});
}

// A key held down makes SDL repeat it; Escape held for a while is still one back, F1 one menu.
TEST_F(SdlInput, AKeyHeldDownIsOnePress)
{
    EXPECT_TRUE(deliver({key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_ESCAPE, 1), key(SDL_SCANCODE_ESCAPE, 1),
                         key(SDL_SCANCODE_F1), key(SDL_SCANCODE_F1, 1)}));
    EXPECT_EQ(recorder.backs, 1);
    EXPECT_EQ(recorder.menus, 1);
}

TEST_F(SdlInput, BackAndMenuKeysAndQuit)
{
    EXPECT_TRUE(deliver({key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_AC_BACK), key(SDL_SCANCODE_F1),
                         key(SDL_SCANCODE_MENU), key(SDL_SCANCODE_A)}));
    EXPECT_EQ(recorder.backs, 2);
    EXPECT_EQ(recorder.menus, 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(deliver({quit}));
}

namespace {

int backgrounds = 0, foregrounds = 0;

SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

} // namespace

TEST_F(SdlInput, LosingFocusOrMinimisingGoesToTheBackgroundOnce)
{
    backgrounds = foregrounds = 0;
    backend->setFocusCallbacks([] { ++backgrounds; }, [] { ++foregrounds; });
    EXPECT_TRUE(deliver({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                         windowEvent(SDL_WINDOWEVENT_MINIMIZED)}));
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 0);
    // The touch held when the focus went is cancelled, not left hanging.
    ASSERT_EQ(recorder.touches.size(), 2u);
    EXPECT_EQ(recorder.touches[1].phase, 'c');

    EXPECT_TRUE(deliver({windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}));
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
}

namespace {

// The application object the backend calls when no one else asked to hear of focus changes.
struct CountingApplication : Application {
    int backgrounds = 0, foregrounds = 0;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
};

} // namespace

// A window that loses focus and gets it back calls the application's background and foreground
// callbacks, once each, and the touch held meanwhile is cancelled.
TEST_F(SdlInput, TheApplicationHearsTheWindowGoAndComeBack)
{
    CountingApplication application;
    EXPECT_TRUE(deliver({mouseButton(SDL_MOUSEBUTTONDOWN, 270, 630), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}));
    EXPECT_EQ(application.backgrounds, 1);
    ASSERT_EQ(recorder.touches.size(), 2u);
    EXPECT_EQ(recorder.touches[1].phase, 'c');

    EXPECT_TRUE(deliver({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), windowEvent(SDL_WINDOWEVENT_RESTORED)}));
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
}
