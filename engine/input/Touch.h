#pragma once

#include <set>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger (or the mouse): its id and locations in design points, origin lower left.
class Touch : public Ref {
public:
    Touch(int id_, const Point& location) : id(id_), start(location), previous(location), current(location) {}

    int getID() const { return id; }
    Point getLocation() const { return current; }
    Point getPreviousLocation() const { return previous; }
    Point getStartLocation() const { return start; }
    void moveTo(const Point& location) { previous = current; current = location; }

private:
    int id;
    Point start, previous, current;
};

using TouchSet = std::set<Touch*>;

// How a layer or widget takes touches: all at once as sets (standard delegate) or one by one with the
// right to claim each touch (targeted delegate). The numbers are part of the framework's contract.
enum class TouchMode { AllAtOnce = 0, OneByOne = 1 };

// The eight touch callbacks. Targeted delegates get the single-touch ones; onTouchBegan answers
// whether the delegate claims the touch (only claimed touches get moved/ended/cancelled).
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}

    virtual void onTouchesBegan(const TouchSet&) {}
    virtual void onTouchesMoved(const TouchSet&) {}
    virtual void onTouchesEnded(const TouchSet&) {}
    virtual void onTouchesCancelled(const TouchSet&) {}
};

} // namespace engine
