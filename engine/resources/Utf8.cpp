/*
 * Splits UTF-8 text strictly and repairs it. decodeUtf8() walks the bytes with decodeOne(),
 * stepping over a whole character or, at a malformed sequence, a single byte. sanitizeUtf8()
 * rebuilds the text from that list, copying good characters from the source and encoding U+FFFD
 * for the bad bytes.
 */
#include "engine/resources/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the character starting at `at`; answers its length, 0 when the bytes are not well-formed
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t decodeOne(const std::string& text, std::size_t at, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest code point that needs this many bytes; a lower value is an overlong form, such
    // as C0 80 for 0.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte (80 to BF) or F8 to FF cannot start a character.
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::vector<Utf8Char> decodeUtf8(const std::string& text)
{
    std::vector<Utf8Char> chars;
    chars.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeOne(text, at, cp);
        if (length == 0) {
            chars.push_back({kReplacement, at, 1});
            // Only one byte is skipped, so a good character right after a broken one survives: E2
            // 82 41 gives two U+FFFD and then A.
            ++at;
        } else {
            chars.push_back({cp, at, length});
            at += length;
        }
    }
    return chars;
}

std::string sanitizeUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const Utf8Char& c : decodeUtf8(text)) {
        // The length tells a malformed byte from a U+FFFD already in the text, which takes 3 bytes
        // (EF BF BD) and is copied as it is.
        if (c.codePoint == kReplacement && c.length == 1)
            appendUtf8(out, kReplacement);
        else
            out.append(text, c.offset, c.length);
    }
    return out;
}

} // namespace engine
