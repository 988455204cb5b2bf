#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One JSON value of the kinds the trace and the logs write: null, a bool, a number or a string.
class JsonValue {
public:
    JsonValue() = default;                     // null
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(long value);
    JsonValue(unsigned long value);
    JsonValue(double value);                   // a non-finite number is written as null
    JsonValue(const char* text);               // null pointer: null
    JsonValue(std::string_view text);
    JsonValue(const std::string& text) : JsonValue(std::string_view(text)) {}

    const std::string& text() const { return encoded; }

private:
    std::string encoded = "null";
};

// A string as a JSON string literal: quotes, backslashes and control characters escaped; bytes that
// are not UTF-8 become U+FFFD, so the output is always valid JSON.
std::string jsonQuote(std::string_view text);

// Builds one JSON object on one line, keys in the order added.
class JsonObject {
public:
    JsonObject& add(std::string_view key, const JsonValue& value);
    JsonObject& add(std::string_view key, const std::vector<JsonValue>& array);
    std::string str() const { return body + "}"; }

private:
    std::string body = "{";
};

} // namespace shell
