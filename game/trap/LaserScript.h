#pragma once

#include <vector>

#include "game/trap/ScriptClock.h"

// The looping script of a moving beam along its one moving axis, shared by the vertical and the
// horizontal kind. Each record names a cell line (a column or a row), the duration of the move towards
// it and the wait before that move. The first move takes its times from record 0 and goes to record
// 1's line; every later move takes its times from its own target record. Time left over at the end of
// a wait or a move carries into the next phase.
template <class Action>
struct LaserScript {
    using LineOf = int (*)(const Action&);
    using LineCenter = float (*)(int line);

    std::vector<Action> actions;
    int actionIndex = 0;
    ScriptClock clock;
    float travel = 0;
    float start = 0;   // position along the moving axis when the current move began

    // Back to record 0. Answers false for an empty script (the beam stays where it is); otherwise
    // writes the position of record 0's line.
    bool restart(LineOf lineOf, LineCenter center, float& position)
    {
        actionIndex = 0;
        clock.reset();
        travel = start = 0;
        if (actions.empty())
            return false;

        const Action& first = actions.front();
        position = center(lineOf(first));
        clock.beginStep(first.duration, first.wait);
        start = position;
        if (actions.size() >= 2) {
            travel = center(lineOf(actions[1])) - position;
            actionIndex = 1;
        }
        return true;
    }

    // One frame. Answers true and writes the position when the beam is to be placed anew.
    bool advance(float dt, LineOf lineOf, LineCenter center, float& position)
    {
        float fraction = 0;
        const ScriptClock::Phase phase = clock.advance(dt, false, fraction);
        if (phase == ScriptClock::Phase::Still || actions.empty())
            return false;
        if (phase == ScriptClock::Phase::Moving) {
            position = start + fraction * travel;
            return true;
        }

        const float end = start + travel;
        position = end;
        actionIndex = (actionIndex + 1) % static_cast<int>(actions.size());
        const Action& next = actions[actionIndex];
        travel = center(lineOf(next)) - end;
        start = end;
        clock.beginStep(next.duration, next.wait);
        return true;
    }
};
