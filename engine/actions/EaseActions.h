#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Drives an inner action through a curve of the normalised time: in t^rate, out t^(1/rate),
// in-out (2t)^rate / 2 for the first half and 1 - (2 - 2t)^rate / 2 for the second.
class EaseRateAction : public FiniteTimeAction {
public:
    ~EaseRateAction() override;
    bool init(FiniteTimeAction* inner, float rate);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    FiniteTimeAction* inner = nullptr;  // retained
    float rate = 2;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(FiniteTimeAction* inner, float rate);
    float ease(float t) const override;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(FiniteTimeAction* inner, float rate);
    float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(FiniteTimeAction* inner, float rate);
    float ease(float t) const override;
};

} // namespace engine
