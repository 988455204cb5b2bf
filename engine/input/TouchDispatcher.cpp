/*
 * Tracks the touches that are down and passes each phase of them to registered delegates, targeted
 * handlers first, then standard ones. The touch entry points look a touch up by id in
 * activeTouches, whose entry owns one reference to it, and hand it to dispatch. Callbacks may
 * re-enter this class, so while dispatching is set, removals only mark handlers and additions wait
 * in pendingAdds. When the outermost dispatch returns, applyPendingChanges brings the lists up to
 * date.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "engine/core/Ref.h"

namespace engine {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    Ref* ref = nullptr;  // the delegate as a Ref, retained; null when it is not one
    int priority = 0;
    bool isTargeted = false;
    bool swallows = false;
    bool removed = false;   // no further callbacks; freed after the dispatch
    std::set<int> claimed;  // targeted: ids of the touches it claimed
};

namespace {

using Handler = TouchDispatcher::Handler;

// With priorities 0, 0, 5 in the list, a new 0 goes to index 2 and a new -1 to index 0, so the
// lists stay sorted without a separate sort.
void insertByPriority(std::vector<Handler*>& list, Handler* handler)
{
    // After every handler of a lower or equal priority: ties keep the order of registration.
    const auto at = std::upper_bound(list.begin(), list.end(), handler->priority,
                                     [](int priority, const Handler* h) { return priority < h->priority; });
    list.insert(at, handler);
}

// Releasing the Ref can delete the delegate, whose destructor may call back into the dispatcher.
// Callers therefore take the handler out of its list first.
void destroy(Handler* h)
{
    if (h->ref)
        h->ref->release();
    delete h;
}

} // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    // The touches are released without a cancel callback, so delegates hear nothing when the
    // dispatcher goes away.
    for (auto& entry : activeTouches)
        entry.second->release();
    activeTouches.clear();
    for (auto* list : {&targeted, &standard, &pendingAdds})
        for (Handler* h : *list)
            destroy(h);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    addDelegate(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority)
{
    addDelegate(delegate, priority, false, false);
}

void TouchDispatcher::addDelegate(TouchDelegate* delegate, int priority, bool isTargeted, bool swallows)
{
    // A delegate has at most one live handler across the three lists. A second registration is
    // ignored, even with another priority or kind, and the first one stands.
    if (!delegate || isRegistered(delegate))
        return;
    Handler* h = new Handler();
    h->delegate = delegate;
    // The cast goes across the class hierarchy at run time, because a TouchDelegate need not be a
    // Ref. The result is kept so that destroy releases exactly what was retained here.
    h->ref = dynamic_cast<Ref*>(delegate);
    if (h->ref)
        h->ref->retain();
    h->priority = priority;
    h->isTargeted = isTargeted;
    h->swallows = swallows;
    if (dispatching)
        pendingAdds.push_back(h);
    else
        insertByPriority(isTargeted ? targeted : standard, h);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (!delegate)
        return;
    for (auto* list : {&targeted, &standard, &pendingAdds}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            Handler* h = *it;
            // A handler already marked removed is passed over, so removing, adding again and
            // removing again within one dispatch finds the newer handler.
            if (!live(h, delegate))
                continue;
            if (dispatching) {
                h->removed = true;  // freed once the dispatch is over
            } else {
                // Erasing invalidates the iterator, which is harmless only because the method
                // returns right after destroy.
                list->erase(it);
                destroy(h);
            }
            return;
        }
    }
}

void TouchDispatcher::removeAllDelegates()
{
    for (auto* list : {&targeted, &standard, &pendingAdds}) {
        if (dispatching) {
            for (Handler* h : *list)
                h->removed = true;
        } else {
            std::vector<Handler*> taken;
            // The list is emptied before any handler is destroyed, so a delegate destructor that
            // calls removeDelegate finds nothing left to free twice.
            taken.swap(*list);
            for (Handler* h : taken)
                destroy(h);
        }
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    for (const auto* list : {&targeted, &standard, &pendingAdds})
        for (const Handler* h : *list)
            if (live(h, delegate))
                return true;
    return false;
}

bool TouchDispatcher::live(const Handler* h, const TouchDelegate* delegate)
{
    // A removed handler does not count as registered, so a delegate can be added again during the
    // dispatch that removed it. It then gets a fresh handler with no claims.
    return !h->removed && h->delegate == delegate;
}

void TouchDispatcher::applyPendingChanges()
{
    // Runs with dispatching already false, so calls made from delegate destructors change the
    // lists at once. That is why handlers are unlinked first and destroyed afterwards.
    for (auto* list : {&targeted, &standard}) {
        std::vector<Handler*> gone;
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&gone](Handler* h) {
                                       // Collected inside the predicate, because the elements that
                                       // remove_if leaves behind the new end have unspecified
                                       // values.
                                       if (h->removed)
                                           gone.push_back(h);
                                       return h->removed;
                                   }),
                    list->end());
        for (Handler* h : gone)
            destroy(h);
    }
    std::vector<Handler*> adds;
    adds.swap(pendingAdds);
    for (Handler* h : adds) {
        if (h->removed)
            destroy(h);
        else
            insertByPriority(h->isTargeted ? targeted : standard, h);
    }
}

void TouchDispatcher::setPaused(bool paused_)
{
    // The cancels go out before the flag changes, so delegates receive them while the dispatcher
    // still counts as running.
    if (paused_)
        cancelAllTouches();
    paused = paused_;
}

void TouchDispatcher::touchBegan(int id, const Point& location)
{
    if (paused)
        return;
    // Comes before the dispatchEvents test, so a stale touch with this id is finished even while
    // new touches are being refused.
    if (activeTouches.count(id))
        touchCancelled(id, activeTouches[id]->getLocation());
    if (!dispatchEvents)
        return;  // a touch that begins while input is off is ignored to its end
    Touch* touch = new Touch(id, location);
    // Stored before the dispatch, so a callback that cancels all touches also reaches this one.
    // The reference from new now belongs to the map.
    activeTouches[id] = touch;
    dispatch(Phase::Began, touch);
}

void TouchDispatcher::touchMoved(int id, const Point& location)
{
    if (paused)
        return;
    const auto it = activeTouches.find(id);
    // Also covers a finger that went down while input was paused or switched off, since it was not
    // entered in the map.
    if (it == activeTouches.end())
        return;
    it->second->moveTo(location);
    dispatch(Phase::Moved, it->second);
}

void TouchDispatcher::touchEnded(int id, const Point& location)
{
    finishTouch(Phase::Ended, id, location);
}

void TouchDispatcher::touchCancelled(int id, const Point& location)
{
    finishTouch(Phase::Cancelled, id, location);
}

void TouchDispatcher::finishTouch(Phase phase, int id, const Point& location)
{
    const auto it = activeTouches.find(id);
    if (it == activeTouches.end())
        return;
    Touch* touch = it->second;
    // Erased before the callbacks run, so one that cancels the same id again finds nothing and no
    // second end is sent. The map's reference is given up only after the dispatch.
    activeTouches.erase(it);
    touch->moveTo(location);
    dispatch(phase, touch);
    touch->release();
}

void TouchDispatcher::cancelAllTouches()
{
    // Starts again from begin() each time, because finishTouch erases the entry and callbacks may
    // change the map. The id and location are passed as values and references to temporaries, so
    // they outlive the erased entry.
    while (!activeTouches.empty()) {
        const auto first = activeTouches.begin();
        touchCancelled(first->first, first->second->getLocation());
    }
}

// Touches that were already down when input was switched off still get their moves and their end,
// so whoever claimed them sees them finish.
void TouchDispatcher::dispatch(Phase phase, Touch* touch)
{
    // Remembers whether this call is nested inside a callback. Only the outermost call may
    // restructure the lists, since the outer loops still hold iterators and handler pointers.
    const bool outer = dispatching;
    dispatching = true;
    // Keeps the touch alive if a callback ends or cancels it, which would release the map's
    // reference in the middle of this loop.
    touch->retain();
    const int id = touch->getID();

    bool swallowed = false;
    // The list itself does not change while dispatching: additions wait in pendingAdds.
    for (Handler* h : targeted) {
        if (h->removed)
            continue;
        if (phase == Phase::Began) {
            if (!h->delegate->onTouchBegan(touch))
                continue;
            // The claim decides who gets the later phases: a handler that answered false to touch
            // 3 has no 3 in its set and is passed over for its moves and end.
            h->claimed.insert(id);
        } else {
            if (!h->claimed.count(id))
                continue;
            // The claim is dropped before the callback, so a nested dispatch started from it no
            // longer finds this handler claiming the touch.
            if (phase != Phase::Moved)
                h->claimed.erase(id);
            if (phase == Phase::Moved)
                h->delegate->onTouchMoved(touch);
            else if (phase == Phase::Ended)
                h->delegate->onTouchEnded(touch);
            else
                h->delegate->onTouchCancelled(touch);
        }
        // Reached only by a handler that claimed the touch. If handlers at priorities 0 and 5 both
        // want it and the first swallows, the second is not even asked, and the standard delegates
        // are skipped in this phase and again in later ones.
        if (h->swallows) {
            swallowed = true;
            break;
        }
    }
    // Ids are reused by later touches, so a leftover claim would deliver moves of a new touch that
    // the handler had not accepted.
    if (phase == Phase::Ended || phase == Phase::Cancelled)
        for (Handler* h : targeted)
            h->claimed.erase(id);  // also those a swallowing handler kept it from

    if (!swallowed) {
        const TouchSet set{touch};
        // Standard handlers keep no claims, so one added while a touch is down gets its remaining
        // phases without having seen it begin.
        for (Handler* h : standard) {
            if (h->removed)
                continue;
            switch (phase) {
            case Phase::Began: h->delegate->onTouchesBegan(set); break;
            case Phase::Moved: h->delegate->onTouchesMoved(set); break;
            case Phase::Ended: h->delegate->onTouchesEnded(set); break;
            case Phase::Cancelled: h->delegate->onTouchesCancelled(set); break;
            }
        }
    }

    touch->release();
    dispatching = outer;
    if (!outer)
        applyPendingChanges();
}

} // namespace engine
