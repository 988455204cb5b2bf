#pragma once

#include <string>

namespace shell {

// The local stand-in for the analytics service: each event is appended as one JSON line to a log
// file in the data directory, with the time it was sent.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.log";

    explicit AnalyticsLog(std::string path);

    // False (and one log line per run) when the file cannot be appended to.
    bool append(const char* category, const char* action, const char* label, int value, long long time);

    // The line written for one event (without the line break).
    static std::string line(const char* category, const char* action, const char* label, int value,
                            long long time);

private:
    std::string path;
};

} // namespace shell
