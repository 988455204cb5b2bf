/*
 * Encodes values, strings and objects as JSON text. A JsonValue holds its finished encoding from
 * construction on, so JsonObject only joins pieces: add() appends to a body that starts as "{",
 * and str() supplies the closing brace on a copy, which leaves the object open for more. Keys and
 * string values both go through jsonQuote(); repeated keys are not looked for.
 */
#include "platform/shell/trace/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace shell {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i)
{
    // char may be signed, so bytes are compared as unsigned; otherwise 0xc3 could read as a
    // negative number.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    // The lead byte's range gives the length, its payload bits and the smallest code that needs
    // this length. 0x80 to 0xbf only continue a sequence, and 0xc0 and 0xc1 could only begin an
    // overlong one, so none of them is a lead.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1f, minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0f, minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: c3 a9 starts with 3, then (3 << 6) | 0x29 gives
        // 0xe9.
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // Overlong forms fall below the minimum: e0 80 80 decodes to 0, under 0x800, and is refused.
    // Surrogate codes are not valid in UTF-8 either.
    return code < minimum || code > 0x10ffff || surrogate ? 0 : length;
}

} // namespace

std::string jsonQuote(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            if (length == 0) {
                // Only the one bad byte is replaced and skipped, so a lead byte c3 followed by 'A'
                // gives U+FFFD and then the 'A' itself.
                out += "\xef\xbf\xbd";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}

JsonValue::JsonValue(bool value) : encoded(value ? "true" : "false") {}

JsonValue::JsonValue(int value) : encoded(std::to_string(value)) {}

JsonValue::JsonValue(long value) : encoded(std::to_string(value)) {}

JsonValue::JsonValue(unsigned long value) : encoded(std::to_string(value)) {}

JsonValue::JsonValue(double value)
{
    // Returning early keeps the member's initial "null"; JSON has no infinity or NaN.
    if (!std::isfinite(value))
        return;
    char number[32];
    // Nine significant digits are enough to restore any float exactly.
    std::snprintf(number, sizeof number, "%.9g", value);
    encoded = number;
}

JsonValue::JsonValue(const char* text)
{
    if (text)
        encoded = jsonQuote(text);
}

JsonValue::JsonValue(std::string_view text) : encoded(jsonQuote(text)) {}

JsonObject& JsonObject::add(std::string_view key, const JsonValue& value)
{
    // A size of 1 means only the opening brace is there, so the first member gets no comma.
    if (body.size() > 1)
        body += ',';
    body += jsonQuote(key);
    body += ':';
    body += value.text();
    return *this;
}

JsonObject& JsonObject::add(std::string_view key, const std::vector<JsonValue>& array)
{
    if (body.size() > 1)
        body += ',';
    body += jsonQuote(key);
    body += ":[";
    // An empty array skips the loop and is written as [].
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0)
            body += ',';
        body += array[i].text();
    }
    body += ']';
    return *this;
}

} // namespace shell
