#pragma once

#include <string>

// The formats are the C99 ones (%zu, %lld) everywhere: MinGW's C++ library formats with its own
// printf, not the Microsoft C library's, and says so with gnu_printf.
#ifdef __MINGW32__
#define QUIBO_PRINTF_FORMAT gnu_printf
#else
#define QUIBO_PRINTF_FORMAT printf
#endif

namespace engine {

// One plain line to standard error, prefixed with the application's name (AppIdentity) and ": ".
// printf-style.
void log(const char* format, ...) __attribute__((format(QUIBO_PRINTF_FORMAT, 1, 2)));

// Logs the line only the first time `key` is seen in this process (a missing asset asked for every
// frame is reported once).
void logOnce(const std::string& key, const char* format, ...) __attribute__((format(QUIBO_PRINTF_FORMAT, 2, 3)));

// Tests capture what was logged; a null sink restores standard error.
using LogSink = void (*)(const std::string& line);
void setLogSink(LogSink sink);

} // namespace engine
