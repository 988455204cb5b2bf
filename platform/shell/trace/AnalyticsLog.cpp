#include "platform/shell/trace/AnalyticsLog.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/resources/NativeFiles.h"
#include "engine/resources/FileUtils.h"
#include "platform/shell/trace/JsonWriter.h"

namespace shell {

namespace {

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
    if (engine::FileUtils::isNonRegularFile(path)) {
        engine::logOnce("analytics:" + path, "%s is not a regular file; analytics events will not be kept",
                        path.c_str());
        return false;
    }
    std::string error;
    if (!engine::native::appendToRegularFile(path, line(category, action, label, value, time) + "\n", error)) {
        engine::logOnce("analytics:" + path, "cannot append to %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace shell
