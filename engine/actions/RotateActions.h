/*
 * Turns a node to an angle or by an amount, from the angle it has at the start.
 */
#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Rotates the shortest way to the angle (degrees clockwise).
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // delta stays within -180 to 180, and from is to minus delta.
    float to = 0, from = 0, delta = 0;
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Used as given, so more than a full turn is possible.
    float by = 0, from = 0;
};

} // namespace engine
