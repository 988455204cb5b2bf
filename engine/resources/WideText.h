#pragma once

// UTF-8 and UTF-16 text, for Windows' wide-character calls (file names, the command line, messages).
// Text that is not valid in one is converted with the replacement character.

#include <string>

namespace engine {

std::wstring wideFromNarrow(const std::string& utf8);
std::string narrowFromWide(const std::wstring& utf16);

} // namespace engine
