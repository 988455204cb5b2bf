#pragma once

#include <cstddef>
#include <vector>

// A player's journey through the real game, drawn offscreen at 540 x 720 (the desktop default): the
// logo, the title, the room select, rooms 0, 1 and 2 played to their end with the result after each,
// then `retries` attempts more of room 2 from its result screen. It reports what the memory bench
// needs: the decoded size of every texture the journey drew, the process's peak resident memory,
// and the resident and heap memory after each retry (a leak grows them).
struct JourneyReport {
    bool completed = false;
    std::size_t textureBytes = 0;          // width x height x 4 over the distinct textures drawn
    std::size_t textureCount = 0;
    long peakResidentKb = 0;               // before the retries
    std::vector<long> residentKbAfterRetry;
    std::vector<std::size_t> heapBytesAfterRetry;
};

JourneyReport runJourney(int retries);
