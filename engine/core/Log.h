#pragma once

#include <string>

namespace engine {

// One plain line to standard error, prefixed with the application's name (AppIdentity) and ": ".
// printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs the line only the first time `key` is seen in this process (a missing asset asked for every
// frame is reported once).
void logOnce(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests capture what was logged; a null sink restores standard error.
using LogSink = void (*)(const std::string& line);
void setLogSink(LogSink sink);

} // namespace engine
