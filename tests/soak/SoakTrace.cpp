/*
 * Turns a text trace, one JSON object per line, into the list of events the soak checks. readTrace
 * takes the lines in order, hands each to a small hand-written parser and keeps the event when
 * isSoakEvent knows its name. The parser makes the same name test to stop early, so lines of other
 * events may hold any text after their name. A bad line goes to the caller's problem list and
 * reading carries on with the next.
 */
#include "SoakTrace.h"

#include <cstdlib>

namespace soak {

namespace {

// The trace's lines are flat objects: {"frame":F,"event":"NAME","key":value,...}, the values of
// soak events being numbers, true, false or null.
bool readFields(const std::string& line, TraceEvent& event)
{
    std::size_t at = 0;
    if (line.size() < 2 || line.front() != '{' || line.back() != '}')
        return false;
    at = 1;
    bool first = true;
    while (at < line.size() - 1) {
        if (!first) {
            if (line[at] != ',')
                return false;
            ++at;
        }
        first = false;
        if (line[at] != '"')
            return false;
        const std::size_t keyEnd = line.find('"', at + 1);
        if (keyEnd == std::string::npos || keyEnd + 1 >= line.size() || line[keyEnd + 1] != ':')
            return false;
        const std::string key = line.substr(at + 1, keyEnd - at - 1);
        at = keyEnd + 2;
        if (line[at] == '"') {
            const std::size_t valueEnd = line.find('"', at + 1);
            if (valueEnd == std::string::npos || key != "event")
                return false;
            event.event = line.substr(at + 1, valueEnd - at - 1);
            if (!isSoakEvent(event.event))
                return true;   // the rest may hold any text: not read
            at = valueEnd + 1;
            continue;
        }
        // The brace that ends the line matches too, so this search cannot fail. A brace any
        // earlier makes the comma check above refuse the line.
        std::size_t valueEnd = line.find_first_of(",}", at);
        const std::string value = line.substr(at, valueEnd - at);
        at = valueEnd;
        // A null leaves the field out, so number() gives its fallback for it.
        if (value == "true" || value == "false") {
            event.fields[key] = value == "true" ? 1 : 0;
        } else if (value != "null") {
            char* stop = nullptr;
            const double number = std::strtod(value.c_str(), &stop);
            // strtod has to use up the whole value: "three" stops at its first letter and is
            // refused. Empty text would pass that test, so it is ruled out first.
            if (value.empty() || *stop != '\0')
                return false;
            if (key == "frame")
                event.frame = static_cast<unsigned long>(number);
            else
                event.fields[key] = number;
        }
    }
    return !event.event.empty();
}

} // namespace

long TraceEvent::number(const std::string& key, long fallback) const
{
    const auto found = fields.find(key);
    return found == fields.end() ? fallback : static_cast<long>(found->second);
}

bool isSoakEvent(const std::string& event)
{
    for (const char* name : {"scene", "stage", "jewel", "miss", "trap", "result", "autoplay"}) {
        if (event == name)
            return true;
    }
    return false;
}

std::vector<TraceEvent> readTrace(std::istream& in, std::vector<std::string>& problems)
{
    std::vector<TraceEvent> events;
    std::string line;
    // Blank lines are skipped but still counted, so a reported number matches the line in the
    // trace file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty())
            continue;
        TraceEvent event;
        if (line.rfind("{\"frame\":", 0) != 0 || !readFields(line, event)) {
            problems.push_back("trace line " + std::to_string(number) + " cannot be read: " + line);
            continue;
        }
        if (isSoakEvent(event.event))
            events.push_back(std::move(event));
    }
    return events;
}

} // namespace soak
