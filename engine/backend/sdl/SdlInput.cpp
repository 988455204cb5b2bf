/*
 * Translates SDL mouse, finger and key events into calls on the director's touch and keypad
 * dispatchers. A position is first converted to design coordinates through the director, then sent
 * under a touch id: a fixed one for the mouse, one from touchIdFor for a finger. What is down is
 * remembered between events, so moves and releases are forwarded only for a press seen here.
 * cancelAll cancels the touches and empties that memory.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {

constexpr int kMouseTouchId = 0;

Point design(const Director& director, float pixelX, float pixelY)
{
    return director.convertFramePixelToDesign(Point(pixelX, pixelY));
}

} // namespace

int SdlInput::touchIdFor(SDL_FingerID finger)
{
    const auto found = fingers.find(finger);
    if (found != fingers.end())
        return found->second;
    // Finds the lowest free id. The map is ordered by finger, not by id, so a raised id may belong
    // to an entry already passed; the scan repeats until a whole pass finds no match. With ids
    // stored as 2, 1 the first pass gives 2, the second 3, the third confirms 3.
    int id = kMouseTouchId + 1;
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [other, otherId] : fingers) {
            if (otherId == id) {
                taken = true;
                ++id;
            }
        }
    }
    fingers[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& event, Director& director, const Size& frame)
{
    TouchDispatcher& touches = *director.getTouchDispatcher();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches already come as finger events; SDL's mouse copies of them would count twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        const Point at = design(director, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown = true;
            touches.touchBegan(kMouseTouchId, at);
        } else if (mouseDown) {
            mouseDown = false;
            touches.touchEnded(kMouseTouchId, at);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown)
            return false;
        touches.touchMoved(kMouseTouchId,
                           design(director, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Normalised to the frame (0..1 across it).
        const Point at = design(director, event.tfinger.x * frame.width, event.tfinger.y * frame.height);
        // Read before touchIdFor can add the finger. A finger still moving after cancelAll is
        // unknown here, so its motion and lift are ignored.
        const bool known = fingers.count(event.tfinger.fingerId) > 0;
        if (event.type == SDL_FINGERDOWN) {
            touches.touchBegan(touchIdFor(event.tfinger.fingerId), at);
        } else if (!known) {
            return false;
        } else if (event.type == SDL_FINGERMOTION) {
            touches.touchMoved(fingers[event.tfinger.fingerId], at);
        } else {
            touches.touchEnded(fingers[event.tfinger.fingerId], at);
            // Frees the number: with 1 and 2 down, lifting 1 makes the next finger 1 again.
            fingers.erase(event.tfinger.fingerId);
        }
        return true;
    }
    case SDL_KEYDOWN: {
        // A held key repeats its down event; only the first press is dispatched.
        if (event.key.repeat)
            return false;
        const SDL_Scancode key = event.key.keysym.scancode;
        if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) {
            director.getKeypadDispatcher()->dispatchBack();
            return true;
        }
        if (key == SDL_SCANCODE_F1 || key == SDL_SCANCODE_MENU) {
            director.getKeypadDispatcher()->dispatchMenu();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void SdlInput::cancelAll(Director& director)
{
    if (!mouseDown && fingers.empty())
        return;
    director.getTouchDispatcher()->cancelAllTouches();
    mouseDown = false;
    fingers.clear();
}

} // namespace engine
