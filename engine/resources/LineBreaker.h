#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Breaks UTF-8 text into lines for a text area. "\n" always breaks. With a maximum width above 0 a
// line also breaks at spaces (which are dropped at the break) and between two CJK characters, so
// Japanese without spaces wraps too. Closing punctuation (、。」) ! ? ...) stays with the character
// before it and an opening bracket with the one after it. A word wider than the area is cut between
// characters. `measure` answers the width of a piece of text in the same unit as maxWidth.
using TextMeasure = std::function<float(const std::string& utf8)>;
std::vector<std::string> breakLines(const std::string& utf8, float maxWidth, const TextMeasure& measure);

// True for the characters between which a line may break without a space (kana, kanji, full-width
// forms, CJK punctuation, Hangul).
bool isCjkCharacter(char32_t codePoint);

} // namespace engine
