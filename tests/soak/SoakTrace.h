#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace soak {

// One line of quibo's trace that the soak looks at: its frame, its event and its number fields
// (true and false read as 1 and 0). Lines of other events are skipped: their fields may hold text.
struct TraceEvent {
    unsigned long frame = 0;
    std::string event;
    std::map<std::string, double> fields;

    bool has(const std::string& key) const { return fields.count(key) != 0; }
    // The field as a whole number; `fallback` when absent.
    long number(const std::string& key, long fallback = -1) const;
};

// The events the soak checks: scene, stage, jewel, miss, trap, result and autoplay.
bool isSoakEvent(const std::string& event);

// Reads the trace's JSON lines. A line that is not one object with "frame" and "event" first, or a
// soak event whose fields cannot be read, is a problem (quoted with its line number) and skipped.
std::vector<TraceEvent> readTrace(std::istream& in, std::vector<std::string>& problems);

} // namespace soak
