#pragma once

#include <algorithm>

namespace engine {

// A composite action (sequence, spawn, repeat) driven by normalised time, as inside an ease or a
// spawn, moves only forward: the time to advance its steps by to reach `t` of `duration`, with its
// `elapsed` brought up to there. At t = 1 it is more than enough to finish every step.
inline double forwardTo(float t, double& elapsed, float duration)
{
    if (t >= 1) {
        elapsed = std::max<double>(elapsed, duration);
        return static_cast<double>(duration) + 1;
    }
    const double goal = static_cast<double>(t) * duration;
    const double delta = std::max(0.0, goal - elapsed);
    elapsed = std::max(elapsed, goal);
    return delta;
}

} // namespace engine
