#pragma once

// The timing of a looping script of moves, shared by every moving trap: each step stands for its wait,
// then moves for its duration. Time left over at the end of a wait or a move carries into the next phase.
struct ScriptClock {
    enum class Phase { Still, Moving, Arrived };

    float elapsed = 0;
    float waitTime = 0;
    float segmentDuration = 0;
    bool moving = false;

    void reset()
    {
        elapsed = waitTime = segmentDuration = 0;
        moving = false;
    }

    // The times of the step that starts now: its wait first, then its move.
    void beginStep(float duration, float wait)
    {
        segmentDuration = duration;
        waitTime = wait;
        moving = wait <= 0;
    }

    // One frame of `dt` seconds. Still while standing (the frame a wait ends included) or for a move of
    // no length; Moving with `fraction` of the move done; Arrived once the move is over, its leftover
    // time kept for the next step, which the caller begins. With `movingAtTheEnd`, a move at a fraction
    // of exactly 1 is still Moving and arrives one frame later.
    Phase advance(float dt, bool movingAtTheEnd, float& fraction)
    {
        elapsed += dt;
        if (!moving) {
            if (elapsed >= waitTime) {
                elapsed -= waitTime;
                moving = true;
            }
            return Phase::Still;
        }
        if (segmentDuration == 0)
            return Phase::Still;
        fraction = elapsed / segmentDuration;
        if (fraction < 1 || (movingAtTheEnd && fraction == 1))
            return Phase::Moving;
        elapsed -= segmentDuration;
        return Phase::Arrived;
    }
};
