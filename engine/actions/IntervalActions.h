/*
 * Actions that change a node's position, scale, rotation or opacity over a duration, and one that
 * only waits. Those that change something take their settings in init, read the node's current
 * value in startWithTarget and set a value for normalised time t in update. A start must therefore
 * come before the first update, and a rerun begins from where the node is by then.
 */
#pragma once

#include "engine/actions/Action.h"
#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, const Point& to);
    bool init(float duration, const Point& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The position set is from + delta * t.
    Point to, from, delta;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& by);
    bool init(float duration, const Point& by);
    void startWithTarget(Node* target) override;

private:
    // Copied into delta at each start.
    Point by;
};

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
    // Turns the factors into an end scale: a start of 2 with factor 1.5 ends at 3.
    void startWithTarget(Node* target) override;

private:
    float byX = 1, byY = 1;
};

// Rotates the shortest way to the angle (degrees clockwise).
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // The start can differ from the node's angle by a full turn: 350 to 10 runs from -10 with
    // delta 20.
    float to = 0, from = 0, delta = 0;
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Not shortened: 720 makes two full turns.
    float by = 0, from = 0;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t to = 255, from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);  // to 255
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration); // to 0
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    // Nothing to set; only the duration matters.
    void update(float) override {}
};

} // namespace engine
