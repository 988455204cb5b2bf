#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars (for any number) and std::to_chars for floating-point numbers. The browser build's standard library
// (libc++ 14) has only the integer ones; there the C library reads and writes the number, with the
// same rules from_chars keeps: no leading blanks or plus sign, no hexadecimal, the C locale's point.
template <class Real>
std::from_chars_result fromChars(const char* first, const char* last, Real& value)
{
#ifdef __EMSCRIPTEN__
    if constexpr (!std::is_floating_point_v<Real>)
        return std::from_chars(first, last, value);   // whole numbers: the standard library's own
    const std::string text(first, last);
    if (text.empty() || text[0] == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &stop);
    const char* const end = first + (stop - text.c_str());
    if (end == first)
        return {first, std::errc::invalid_argument};
    if (errno == ERANGE)
        return {end, std::errc::result_out_of_range};
    value = static_cast<Real>(parsed);
    return {end, std::errc()};
#else
    return std::from_chars(first, last, value);
#endif
}

// The shortest text that reads back as the same float (nine significant digits where there is no
// std::to_chars: also exact, only sometimes longer).
inline std::to_chars_result toChars(char* first, char* last, float value)
{
#ifdef __EMSCRIPTEN__
    const int written = std::snprintf(first, static_cast<std::size_t>(last - first), "%.9g", static_cast<double>(value));
    if (written < 0 || written >= last - first)
        return {last, std::errc::value_too_large};
    return {first + written, std::errc()};
#else
    return std::to_chars(first, last, value);
#endif
}

} // namespace engine
