#pragma once

#include <deque>

#include "engine/core/Geometry.h"

namespace engine {

class Director;

// Input handed over by a caller (tests, scripts, the JNI glue) in frame pixels with the origin at the
// top left, held until the backend's next pollEvents delivers it to the director's dispatchers.
class InputQueue {
public:
    enum class Kind { Began, Moved, Ended, Cancelled, Back, Menu, Quit };

    void queue(Kind kind, int id = 0, const Point& pixelTopLeft = Point());
    // Delivers what was queued before this call (touches in design points); answers false when a
    // Quit was among it. Input queued while it is delivered waits for the next call.
    bool deliver(Director& director);

private:
    struct Input {
        Kind kind;
        int id;
        Point pixel;
    };
    std::deque<Input> inputs;
};

} // namespace engine
