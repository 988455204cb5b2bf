#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/shell/HostKey.h"

namespace shell {

// Game controllers through SDL's game controller API (and, in a page, the browser's Gamepad API
// behind it): every controller plugged in, then or later, is opened; the d-pad and the left stick
// move the focus ring, A presses what it is on, B is back, Start shows how to play. A stick pushed
// past half way moves the ring once, and again only after it came back near the middle.
class GameControllers {
public:
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // The key a controller event means; empty for every other event and for a stick that has
    // not crossed the line.
    std::optional<HostKey> keyOf(const SDL_Event& event);
    // A controller came or went: opens those not yet open and closes those gone.
    void refresh();
    std::size_t openCount() const { return open.size(); }

private:
    std::optional<HostKey> stickMoved(const SDL_ControllerAxisEvent& motion);

    bool started = false;
    std::map<SDL_JoystickID, SDL_GameController*> open;
    std::map<std::pair<SDL_JoystickID, int>, int> stickSide;   // per stick axis: -1, 0 or +1
};

} // namespace shell
