#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "SoakTrace.h"

namespace soak {

// One row of "r.dat": a room's best clear state and best total.
struct StoredResult {
    int state = 0;
    double score = 0;
};
using Store = std::map<int, StoredResult>;

// Reads the table `result` of the result file; false with the reason when it cannot.
bool readStore(const std::string& path, Store& store, std::string& problem);

// The memory the game held when an attempt's result was up (from the autoplay's trace lines).
struct MemorySample {
    long attempt = 0;
    long residentKilobytes = 0;
    double heapBytes = 0;
};

// What a soak run did, for its report.
struct SoakFigures {
    int attempts = 0;
    std::set<int> rooms;
    std::map<std::string, int> endings;   // perfect, complete, caught, time over, time over without points
    std::map<int, int> bestState;         // by room, as the results showed them
    std::map<int, long> bestTotal;
    unsigned long frames = 0;
    std::vector<MemorySample> memory;
    // The memory check's view: the samples after the warm-up and the two halves compared.
    std::size_t warmUp = 0;
    long residentAtWarmUp = 0, residentMax = 0;
    double heapEarly = 0, heapLate = 0;
};

struct SoakVerdict {
    std::vector<std::string> problems;
    SoakFigures figures;
    bool ok() const { return problems.empty(); }
};

struct SoakExpectations {
    int attempts = 0;   // results the run must have shown
    int rooms = 16;     // distinct rooms it must have played
};

// Every attempt (the breaker flipped) ends with exactly one result; each result's clear state
// matches the ending the trace shows (complete with or without a trap hit, caught, time over with
// or without points); its score is the combos of the jewels taken, its bonuses and total add up;
// the best it shows is the best total of the room so far (stored results never go down); a room
// is played only once the room before it has been cleared (rooms open in order).
void checkAttempts(const std::vector<TraceEvent>& events, const SoakExpectations& expected, SoakVerdict& verdict);

// The store holds, for every room played, the best state and the best total the results showed,
// and nothing for rooms never played.
void checkStore(const Store& store, SoakVerdict& verdict);

// After a warm-up (caches filling, the sanitizer's quarantine of freed blocks filling), the heap in
// use does not grow from the first half of the rest of the run to the second, and the resident
// memory stays near what it was when the warm-up ended.
void checkMemory(SoakVerdict& verdict);

// All of the above.
SoakVerdict checkSoak(const std::vector<TraceEvent>& events, const Store& store, const SoakExpectations& expected);

} // namespace soak
