#pragma once

#include <vector>

#include "game/trap/ScriptClock.h"

// The walk through a looping script of moves, shared by every moving trap: the records, the one the
// current move goes to, the clock, and where that move began and how far it goes. `Value` is what
// moves: a position along one axis, an angle, a point of the board. Each record has a `duration` and a
// `wait`.
template <class Action, class Value>
struct ScriptedMotion {
    std::vector<Action> actions;
    int actionIndex = 0;
    ScriptClock clock;
    Value start{};
    Value travel{};

    // Back to before the first move: the clock stands, nothing moves.
    void reset()
    {
        actionIndex = 0;
        clock.reset();
        start = travel = Value{};
    }

    // The move towards record `index` begins at `from` and goes `by` further, with `timing`'s wait
    // and duration.
    void begin(int index, const Value& from, const Value& by, const Action& timing)
    {
        actionIndex = index;
        start = from;
        travel = by;
        clock.beginStep(timing.duration, timing.wait);
    }

    // One frame of `dt` seconds. Answers true and writes `value` when the trap is to be placed anew.
    // When a move ends, the next record's move begins from its end with the times of that record and
    // the travel `travelTo(record, end)` answers.
    template <class TravelTo>
    bool advance(float dt, bool movingAtTheEnd, TravelTo&& travelTo, Value& value)
    {
        float fraction = 0;
        const ScriptClock::Phase phase = clock.advance(dt, movingAtTheEnd, fraction);
        if (phase == ScriptClock::Phase::Still || actions.empty())
            return false;
        if (phase == ScriptClock::Phase::Moving) {
            value = start + travel * fraction;
            return true;
        }

        const Value end = start + travel;
        value = end;
        const int next = (actionIndex + 1) % static_cast<int>(actions.size());
        begin(next, end, travelTo(actions[next], end), actions[next]);
        return true;
    }
};
