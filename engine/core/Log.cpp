/*
 * Formats a printf-style message, puts the application's name before it and hands the line to the
 * sink or standard error, with one mutex guarding the sink, the output and the keys seen.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/AppIdentity.h"

namespace engine {

namespace {

std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink currentSink = nullptr;

std::string format(const char* fmt, va_list args)
{
    // Measuring uses up an argument list, so it gets a copy and `args` is still fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void emit(const std::string& message)
{
    const std::string line = AppIdentity::current().name + ": " + message;
    // The sink runs under this lock, so it must not log or call setLogSink itself.
    std::lock_guard<std::mutex> lock(logMutex());
    if (currentSink)
        currentSink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void log(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::string message = format(fmt, args);
    va_end(args);
    emit(message);
}

void logOnce(const std::string& key, const char* fmt, ...)
{
    static std::set<std::string> seen;
    {
        // Released before emit(), which takes the same non-recursive mutex and would otherwise
        // deadlock.
        std::lock_guard<std::mutex> lock(logMutex());
        if (!seen.insert(key).second)
            return;
    }
    va_list args;
    va_start(args, fmt);
    const std::string message = format(fmt, args);
    va_end(args);
    emit(message);
}

void setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    currentSink = sink;
}

} // namespace engine
