/*
 * Appends analytics events to the file at the path given at construction, one JSON line for each.
 * append() turns away a path that is not a regular file, opens it, checks the opened file again,
 * writes the text that line() builds and closes, so no descriptor stays open between events. Each
 * failure returns false and reports through logOnce under the same key, "analytics:" plus the
 * path.
 */
#include "platform/shell/trace/AnalyticsLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/shell/trace/JsonWriter.h"

namespace shell {

namespace {

std::string isoTime(long long time)
{
    // Counts seconds since 1970 in UTC: 0 becomes 1970-01-01T00:00:00Z. A time whose year does not
    // fit std::tm gives an empty string.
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
    if (engine::FileUtils::isNonRegularFile(path)) {
        engine::logOnce("analytics:" + path, "%s is not a regular file; analytics events will not be kept",
                        path.c_str());
        return false;
    }
    // O_NONBLOCK: opening a named pipe that nobody reads must not wait; it is refused below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::logOnce("analytics:" + path, "cannot append to %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // fstat asks about the file that was really opened, which may no longer be the one the path
    // named at the first check.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        engine::logOnce("analytics:" + path, "%s is not a regular file; analytics events will not be kept",
                        path.c_str());
        return false;
    }
    // The line break joins the text first, so the record goes out in a single write(), which
    // O_APPEND places at the end of the file.
    const std::string text = line(category, action, label, value, time) + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The close result counts too, since some file systems report a failed write only there.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        engine::logOnce("analytics:" + path, "cannot append to %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace shell
