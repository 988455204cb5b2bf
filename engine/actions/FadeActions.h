/*
 * Fades opacity from whatever the node has when the action starts, so a rerun begins at the
 * current value.
 */
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Only the end is set by init; the start is overwritten at each run.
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

} // namespace engine
