/*
 * Moves a node to a point or by an offset; both become a start and a delta that the shared update
 * scales by t.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, const Point& to);
    bool init(float duration, const Point& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point to, from, delta;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& by);
    bool init(float duration, const Point& by);
    void startWithTarget(Node* target) override;

private:
    // Kept across runs, so each one covers the same offset.
    Point by;
};

} // namespace engine
