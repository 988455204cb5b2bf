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

} // namespace engine
