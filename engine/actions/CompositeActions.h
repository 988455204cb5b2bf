#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its steps one after another; time a step leaves over goes to the next step in the same frame.
// Null steps are left out.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& steps);
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& steps);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;
    // Driven by normalised time (inside an ease or a spawn): moves forward to t; never backwards.
    void update(float t) override;

private:
    float advance(double dt);
    std::vector<FiniteTimeAction*> steps;  // retained
    std::size_t current = 0;
    bool started = false;
};

// Runs its steps together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> steps);
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& steps);
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& steps);
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    void update(float t) override;

private:
    void advance(double dt);
    std::vector<FiniteTimeAction*> steps;  // retained
};

// Runs its inner action `times` times (the inner action restarts each time).
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    ~Repeat() override;
    bool init(FiniteTimeAction* inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;
    void update(float t) override;

private:
    float advance(double dt);
    FiniteTimeAction* inner = nullptr;  // retained
    unsigned times = 1, completed = 0;
};

// Restarts its inner action whenever it finishes, carrying leftover time; never done. An inner action
// of no duration runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* inner);
    ~RepeatForever() override;
    bool init(FiniteTimeAction* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    float step(float dt) override;

private:
    FiniteTimeAction* inner = nullptr;  // retained
};

} // namespace engine
