#pragma once

#include "engine/actions/Action.h"

namespace engine {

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
