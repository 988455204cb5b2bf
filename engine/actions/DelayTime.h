/*
 * Waits: its empty update leaves the node untouched while time runs.
 */
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

} // namespace engine
