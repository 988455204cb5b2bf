/*
 * Scales a node to given values or by given factors; the factors become an end scale once the
 * start scale is known.
 */
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX = 1, endY = 1, startX = 1, startY = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    // Never changed by a run, so repeats multiply by the same factors.
    float byX = 1, byY = 1;
};

} // namespace engine
