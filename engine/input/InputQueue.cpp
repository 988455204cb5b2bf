// Input queued in frame pixels and delivered to the director's dispatchers on the next frame.
#include "engine/input/InputQueue.h"

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

void InputQueue::queue(Kind kind, int id, const Point& pixelTopLeft)
{
    inputs.push_back(Input{kind, id, pixelTopLeft});
}

bool InputQueue::deliver(Director& director)
{
    // Input queued by a handler while this frame's input is delivered waits for the next frame.
    std::deque<Input> pending;
    pending.swap(inputs);
    bool keepRunning = true;
    TouchDispatcher& touches = *director.getTouchDispatcher();
    for (const Input& input : pending) {
        const Point at = director.convertFramePixelToDesign(input.pixel);
        switch (input.kind) {
        case Kind::Began: touches.touchBegan(input.id, at); break;
        case Kind::Moved: touches.touchMoved(input.id, at); break;
        case Kind::Ended: touches.touchEnded(input.id, at); break;
        case Kind::Cancelled: touches.touchCancelled(input.id, at); break;
        case Kind::Back: director.getKeypadDispatcher()->dispatchBack(); break;
        case Kind::Menu: director.getKeypadDispatcher()->dispatchMenu(); break;
        case Kind::Quit: keepRunning = false; break;
        }
    }
    return keepRunning;
}

} // namespace engine
