#pragma once

#include "game/trap/ScriptedMotion.h"

// The looping script of a moving beam along its one moving axis, shared by the vertical and the
// horizontal kind. Each record names a cell line (a column or a row), the duration of the move towards
// it and the wait before that move. The first move takes its times from record 0 and goes to record
// 1's line; every later move takes its times from its own target record. Time left over at the end of
// a wait or a move carries into the next phase.
template <class Action>
struct LaserScript : ScriptedMotion<Action, float> {
    using LineOf = int (*)(const Action&);
    using LineCenter = float (*)(int line);

    // Back to record 0. Answers false for an empty script (the beam stays where it is); otherwise
    // writes the position of record 0's line.
    bool restart(LineOf lineOf, LineCenter center, float& position)
    {
        this->reset();
        if (this->actions.empty())
            return false;

        const Action& first = this->actions.front();
        position = center(lineOf(first));
        const bool moves = this->actions.size() >= 2;
        this->begin(moves ? 1 : 0, position, moves ? center(lineOf(this->actions[1])) - position : 0, first);
        return true;
    }

    // One frame. Answers true and writes the position when the beam is to be placed anew.
    bool advance(float dt, LineOf lineOf, LineCenter center, float& position)
    {
        return ScriptedMotion<Action, float>::advance(
            dt, false, [&](const Action& next, float end) { return center(lineOf(next)) - end; }, position);
    }
};
