/*
 * Appends analytics events to a text file as JSON, one object to a line. append() opens the file,
 * has line() build the text, then writes and closes it again, so nothing stays open or buffered
 * between events and the path is the only state. A failure comes back as false and goes to the
 * log.
 */
#include "platform/common/AnalyticsLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "platform/common/JsonWriter.h"

namespace desktop {

namespace {

// Takes seconds since 1970 and writes them in UTC: 0 gives "1970-01-01T00:00:00Z". A time whose
// year does not fit std::tm gives an empty string.
std::string isoTime(long long time)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc))
        return "";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

AnalyticsLog::AnalyticsLog(std::string path_) : path(std::move(path_)) {}

std::string AnalyticsLog::line(const char* category, const char* action, const char* label, int value,
                               long long time)
{
    JsonObject object;
    object.add("time", isoTime(time))
        .add("category", category)
        .add("action", action)
        .add("label", label)
        .add("value", value);
    return object.str();
}

bool AnalyticsLog::append(const char* category, const char* action, const char* label, int value, long long time)
{
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        engine::logOnce("analytics:" + path, "cannot append to %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const std::string text = line(category, action, label, value, time) + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closed even after a short write, so the handle is not leaked. stdio buffers the text, so a
    // full disk may show only when fclose flushes it.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        engine::logOnce("analytics:" + path, "cannot append to %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace desktop
