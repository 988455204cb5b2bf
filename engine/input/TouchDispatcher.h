#pragma once

#include <map>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Ref;

// Hands touches to delegates. Targeted delegates are asked in priority order (lower first; equal
// priorities in the order they were added); one that claims a touch with swallowing on keeps it from
// the later targeted delegates. Standard delegates then get the touches nobody swallowed, as sets.
// Adding or removing delegates while a touch is dispatched takes effect after that dispatch, and a
// removed delegate gets no further callback.
// A delegate that is also a Ref is retained while registered. While dispatching is switched off
// (during a scene transition) new touches are dropped; touches already down still get their moves
// and their end. While paused (the game is in the background) every touch is dropped, and pausing
// cancels the touches that are down, so no handler waits for an end that will not come.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;
    void setDispatchEvents(bool enabled) { dispatchEvents = enabled; }
    bool isDispatchEvents() const { return dispatchEvents; }
    void setPaused(bool paused);
    bool isPaused() const { return paused; }

    // Input, in design points. Unknown ids for move/end/cancel are ignored; a began with an id that is
    // already down first cancels the old touch.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    void cancelAllTouches();

    struct Handler;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    static bool live(const Handler* handler, const TouchDelegate* delegate);
    void addDelegate(TouchDelegate* delegate, int priority, bool isTargeted, bool swallows);
    void dispatch(Phase phase, Touch* touch);
    // Ended or cancelled: the touch leaves the active set after its last dispatch.
    void finishTouch(Phase phase, int id, const Point& location);
    void applyPendingChanges();

    std::vector<Handler*> targeted;
    std::vector<Handler*> standard;
    std::vector<Handler*> pendingAdds;
    std::vector<TouchDelegate*> pendingRemovals;
    std::map<int, Touch*> activeTouches;
    bool dispatching = false;
    bool dispatchEvents = true;
    bool paused = false;
};

} // namespace engine
