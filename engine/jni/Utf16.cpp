/*
 * Converts between UTF-8 and UTF-16 by decoding one code point at a time and encoding it again
 * through appendUtf16 or appendUtf8. Ill-formed input does not stop a conversion: it is replaced
 * and decoding goes on, so both functions return a result for any input.
 */
#include "engine/jni/Utf16.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a value up to 0x10FFFF. Less 0x10000 that leaves 20 bits, ten for each surrogate:
// U+1F600 gives 0xF600, hence D800 + 3D = D83D and DC00 + 200 = DE00.
void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// The lead byte's high bits announce the length, and each following byte carries six bits. U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

// Well-formed sequences as in the Unicode standard's table of UTF-8 byte ranges: the lead byte
// decides the length and the allowed range of the second byte (which rules out overlong forms,
// surrogates and values past U+10FFFF). On a bad byte the maximal valid prefix is replaced by one
// U+FFFD and decoding resumes at the bad byte.
std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input, because no byte produces more than one unit: four bytes make at most a
    // pair, and a replacement consumes at least one byte.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::uint8_t lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int continuation = 0;
        // Bounds for the next byte. The cases below narrow them for the second byte only.
        std::uint8_t low = 0x80, high = 0xBF;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            cp = lead & 0x0F;
            // After E0 a second byte under A0 would encode a value that fits in two bytes, and
            // after ED one above 9F would give a surrogate.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            cp = lead & 0x07;
            // F0 followed by less than 90 would stay below 0x10000, and F4 followed by more than
            // 8F would pass 0x10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Lands here for a stray continuation byte (80 to BF), for C0 and C1, which could only
            // start overlong forms, and for F5 to FF.
            appendUtf16(out, kReplacement);
            ++i;
            continue;
        }

        std::size_t next = i + 1;
        bool valid = true;
        for (int k = 0; k < continuation; ++k, ++next) {
            if (next >= utf8.size()) {
                valid = false;
                break;
            }
            const std::uint8_t byte = static_cast<std::uint8_t>(utf8[next]);
            if (byte < low || byte > high) {
                valid = false;
                break;
            }
            // For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (byte & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        appendUtf16(out, valid ? cp : kReplacement);
        // next stands on the first byte not accepted. In E2 82 41 the 41 fails, so the first two
        // bytes give one U+FFFD and 41 is then read as the letter A. As next is at least i + 1,
        // the loop always advances.
        i = next;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    // Only a starting size: a single unit such as 20AC needs three bytes, so the string may still
    // grow.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra increment below
            // then steps over the low half.
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Only this unit is replaced. Whatever follows an unpaired high surrogate is examined
            // on its own in the next round.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace engine
