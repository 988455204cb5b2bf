/*
 * Integers and texts share one set of keys: an added number can be read as text, and an added text
 * is read as a number from its leading digits. A default stands in for a missing key, not for a
 * text without a number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/scene/ASceneParameter.h"

namespace {

TEST(AppSceneParameter, StoresIntegersAndTextsByKey)
{
    ASceneParameter parameter;
    parameter.add(7, 12);
    EXPECT_EQ(parameter.getInt(7, 0), 12);
    EXPECT_STREQ(parameter.get(7), "12");
    EXPECT_EQ(parameter.getInt(8, 5), 5);
    EXPECT_EQ(parameter.get(9), nullptr);
    EXPECT_EQ(parameter.get(9, std::string("none")), "none");

    parameter.add(7, std::string("abc"));
    EXPECT_EQ(parameter.getInt(7, 0), 0);
    EXPECT_EQ(parameter.get(7, std::string("none")), "abc");

    // A null text adds no entry, so the key stays absent.
    parameter.add(3, nullptr);
    EXPECT_FALSE(parameter.hasKey(3));

    parameter.removeAll();
    EXPECT_FALSE(parameter.hasKey(7));
    EXPECT_EQ(parameter.get(7), nullptr);
}

TEST(AppSceneParameter, ReadsTheLeadingNumberOfAText)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"  \t-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        ASceneParameter parameter;
        parameter.add(1, c.text);
        // The default of -99 differs from each expected value, so the 0 for "abc" shows that the
        // text was parsed and the default was not used.
        EXPECT_EQ(parameter.getInt(1, -99), c.expected) << "text \"" << c.text << "\"";
    }
}

} // namespace
