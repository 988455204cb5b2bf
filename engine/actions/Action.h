#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps every running action once a frame
// with the frame's dt. Finite actions have a duration; their elapsed time is kept in double precision
// and an action counts as finished once elapsed >= duration - 1e-6, so that steps of 1/60 s reach
// 1.3 s exactly on the 78th frame.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt; answers the part of dt the action did not use because it finished (so a
    // sequence can give it to its next step within the same frame).
    virtual float step(float dt) = 0;

    Node* getTarget() const { return target; }
    Node* getOriginalTarget() const { return originalTarget; }
    int getTag() const { return tag; }
    void setTag(int tag_) { tag = tag_; }

protected:
    Action() = default;
    Node* target = nullptr;          // not retained: the action manager keeps targets alive
    Node* originalTarget = nullptr;
    int tag = kInvalidTag;
};

// An action with a duration in seconds (possibly 0). update(t) sets the state for the normalised time
// t in [0, 1]; easing and composites drive their inner actions through it.
class FiniteTimeAction : public Action {
public:
    // Elapsed times within this of the duration count as the end.
    static constexpr double kTimeEpsilon = 1e-6;

    float getDuration() const { return duration; }
    double getElapsed() const { return elapsed; }
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    float step(float dt) override;
    virtual void update(float t) = 0;

protected:
    bool initWithDuration(float duration);
    // The time past the end after the last step (0 while running).
    float leftover() const;
    float duration = 0;
    double elapsed = 0;
    bool firstStep = true;
};

} // namespace engine
