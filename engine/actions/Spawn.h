#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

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

} // namespace engine
