#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"

namespace engine {

// Calls a Callback once, with the node it runs on as the sender. Retains the callback's target while
// the action exists.
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(const Callback& callback);
    ~CallFunc() override;
    bool init(const Callback& callback);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Callback callback;
    bool called = false;
};

// CallFunc that names the intent: the callback's function takes the node.
using CallFuncN = CallFunc;

class Show : public FiniteTimeAction {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();
    void update(float t) override;
};

class Place : public FiniteTimeAction {
public:
    static Place* create(const Point& position);
    void update(float t) override;

private:
    Point position;
};

class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

} // namespace engine
