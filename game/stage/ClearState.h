#pragma once

#include <cstdint>

// How an attempt at a room ended; also the number of stars it earns. A room counts as cleared when its
// stored state is above CLEAR_STATE_NONE.
enum ClearState : std::int32_t {
    CLEAR_STATE_NONE = 0,       // caught on the last life, or time over without points
    CLEAR_STATE_TIME_OVER = 1,  // time over with points
    CLEAR_STATE_COMPLETE = 2,   // every jewel taken after losing a life
    CLEAR_STATE_PERFECT = 3,    // every jewel taken with all three lives
};
