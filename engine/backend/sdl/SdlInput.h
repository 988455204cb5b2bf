#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/Geometry.h"

namespace engine {

class Director;

// Turns SDL input events into the engine's touches and keys. The mouse is touch 0 (down, moves while
// held, up); each finger of a touch screen is a touch of its own, numbered from 1 so fingers never
// collide with the mouse. Coordinates arrive in frame pixels (SDL maps window pixels onto the
// renderer's logical frame, letterbox included) with the origin at the top left.
class SdlInput {
public:
    // Answers true when the event was input and has been delivered.
    bool handle(const SDL_Event& event, Director& director, const Size& frame);
    // The touches still down are cancelled (the window lost focus in the middle of a drag).
    void cancelAll(Director& director);

private:
    int touchIdFor(SDL_FingerID finger);

    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;   // SDL finger → our touch id
};

} // namespace engine
