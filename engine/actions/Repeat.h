#pragma once

#include "engine/actions/Action.h"

namespace engine {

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

} // namespace engine
