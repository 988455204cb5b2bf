#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One character of a UTF-8 text: its code point and where its bytes are.
struct Utf8Char {
    char32_t codePoint;
    std::size_t offset, length;
};

// Splits UTF-8 text into characters. A malformed byte becomes U+FFFD of length 1, so any input gives
// characters that cover every byte exactly once.
std::vector<Utf8Char> decodeUtf8(const std::string& text);

// The text with every malformed sequence replaced by U+FFFD (fonts and SDL_ttf only ever see valid UTF-8).
std::string sanitizeUtf8(const std::string& text);

} // namespace engine
