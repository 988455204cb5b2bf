/*
 * Opens the attached game controllers and translates their events into the host's keys. refresh
 * keeps the map of open controllers in step with what is plugged in, and keyOf answers one event
 * at a time. Buttons translate directly, while the stick needs the side remembered per axis in
 * stickSide, so that one push gives one key.
 */
#include "platform/shell/keyboard/GameControllers.h"

#include "engine/core/Log.h"

namespace shell {

namespace {

constexpr int kPushed = 16384;   // half way out
constexpr int kBack = 8192;      // near enough the middle to push again

} // namespace

GameControllers::GameControllers()
{
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started)
        engine::log("no game controllers: %s", SDL_GetError());
}

GameControllers::~GameControllers()
{
    for (const auto& [id, controller] : open)
        SDL_GameControllerClose(controller);
    // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a quit.
    // The controllers are closed before it.
    if (started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::refresh()
{
    if (!started)
        return;
    // The gone ones are closed first. erase hands back the next entry, which keeps the loop valid
    // while the map shrinks.
    for (auto it = open.begin(); it != open.end();) {
        if (SDL_GameControllerGetAttached(it->second)) {
            ++it;
            continue;
        }
        SDL_GameControllerClose(it->second);
        it = open.erase(it);
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // A device index can shift when controllers come and go, so the map is keyed by the
        // instance id, which stays with a controller while it is attached.
        if (!SDL_IsGameController(index) || open.count(SDL_JoystickGetDeviceInstanceID(index)))
            continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
            open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            engine::log("game controller: %s", SDL_GameControllerName(controller));
        }
    }
}

std::optional<HostKey> GameControllers::keyOf(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERAXISMOTION)
        return stickMoved(event.caxis);
    if (event.type != SDL_CONTROLLERBUTTONDOWN)
        return std::nullopt;
    switch (event.cbutton.button) {
    case SDL_CONTROLLER_BUTTON_A: return HostKey::Press;
    case SDL_CONTROLLER_BUTTON_B: return HostKey::Back;
    case SDL_CONTROLLER_BUTTON_START: return HostKey::Help;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return HostKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return HostKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return HostKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return HostKey::Right;
    default: return std::nullopt;
    }
}

std::optional<HostKey> GameControllers::stickMoved(const SDL_ControllerAxisEvent& motion)
{
    if (motion.axis != SDL_CONTROLLER_AXIS_LEFTX && motion.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return std::nullopt;
    int& side = stickSide[{motion.which, motion.axis}];
    const int value = motion.value;
    // While a side is held, no key comes out. After 20000 gave Right, 10000 keeps the side and
    // 5000 clears it. A jump straight to -20000 also only clears it; the next event beyond the
    // line gives Left.
    if (side != 0) {
        if (value * side < kBack)
            side = 0;
        return std::nullopt;
    }
    if (value > -kPushed && value < kPushed)
        return std::nullopt;
    side = value > 0 ? 1 : -1;
    // SDL's stick y grows downwards.
    if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX)
        return side > 0 ? HostKey::Right : HostKey::Left;
    return side > 0 ? HostKey::Down : HostKey::Up;
}

} // namespace shell
