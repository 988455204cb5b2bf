#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to UTF-16: characters outside the basic plane become surrogate pairs; each ill-formed part
// of the input (a stray or missing continuation byte, an overlong form, an encoded surrogate, a value
// past U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine
