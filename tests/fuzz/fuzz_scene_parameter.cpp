// ASceneParameter::getInt on any stored text, checked against an independent reading of the rule:
// leading white space, an optional sign, then decimal digits up to the first other character; no
// number reads as 0, and a number beyond the range of int is clamped to it.
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "framework/scene/ASceneParameter.h"

namespace {

constexpr int kTextKey = 7;
constexpr int kNumberKey = 8;
constexpr int kAbsentKey = 9;
constexpr int kDefault = -12345;

// The stored value is a C text to the reader, so it ends at the first NUL.
int expectedInt(const std::string& stored)
{
    const char* p = stored.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;  // already out of range; stay there
    }
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzzsupport::require;
    const std::string text(reinterpret_cast<const char*>(data), size);

    ASceneParameter parameter;
    parameter.add(kTextKey, text);
    require(parameter.get(kTextKey, std::string()) == text, "the stored text comes back unchanged");
    const int read = parameter.getInt(kTextKey, kDefault);
    require(read == expectedInt(text), "getInt follows the leading-number rule");

    // Whatever number was read survives the trip through its decimal text.
    parameter.add(kNumberKey, read);
    require(parameter.getInt(kNumberKey, kDefault) == read, "an int stored as text reads back the same");

    require(parameter.getInt(kAbsentKey, kDefault) == kDefault, "an absent key gives the default");
    parameter.removeAll();
    require(!parameter.hasKey(kTextKey) && parameter.get(kTextKey) == nullptr, "removeAll forgets every key");
    return 0;
}
