// The JSON the trace and the analytics log are written in: always valid, whatever text comes in.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/shell/trace/JsonWriter.h"

using shell::JsonObject;
using shell::JsonValue;
using shell::jsonQuote;

TEST(JsonWriter, QuotesTextSafely)
{
    struct Case {
        // A std::string, so that a case can hold a NUL: that row passes its length, 9, since a
        // bare literal would end after "nul".
        std::string text;
        const char* json;
    };
    // Bytes that are not valid UTF-8 become one U+FFFD each, not one per sequence: the three
    // surrogate bytes give three, the overlong pair two.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
        {"確認", "\"確認\""},
        {"\xff bad \xc3", "\"\xef\xbf\xbd bad \xef\xbf\xbd\""},
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},   // a UTF-16 surrogate is not UTF-8
        {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                     // an overlong '/'
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonQuote(c.text), c.json) << c.json;
}

TEST(JsonWriter, WritesValuesOfEveryKind)
{
    JsonObject line;
    // Members keep the order they were added in. JSON has no NaN, so it is written as null, as are
    // an empty value and a null string pointer.
    line.add("frame", JsonValue(12ul))
        .add("event", "host")
        .add("args", {JsonValue(-1), JsonValue(true), JsonValue(), JsonValue(static_cast<const char*>(nullptr)),
                      JsonValue(2.5), JsonValue(std::nan("")), JsonValue("x")});
    EXPECT_EQ(line.str(), R"({"frame":12,"event":"host","args":[-1,true,null,null,2.5,null,"x"]})");
    EXPECT_EQ(JsonObject().str(), "{}");
    // An empty list keeps its key and is written as [], not as null.
    EXPECT_EQ(JsonObject().add("empty", std::vector<JsonValue>{}).str(), R"({"empty":[]})");
}
