/*
 * Stores each value as text in a map, so integers and strings share one set of keys. Adding to an
 * existing key overwrites it, and the readers fall back to null or the caller's default when a key
 * is absent.
 */
#include "framework/scene/ASceneParameter.h"

#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

// strtol reads exactly the leading-number form wanted here; its long result (clamped to the range of
// long on overflow) is clamped once more to the range of int.
int parseLeadingInt(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, "3000000000" arrives here unclamped and becomes 2147483647; a plain
    // cast would not keep it in range.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

ASceneParameter::ASceneParameter() = default;

ASceneParameter::~ASceneParameter() = default;

void ASceneParameter::removeAll()
{
    values.clear();
}

void ASceneParameter::add(int key, int value)
{
    values[key] = std::to_string(value);
}

void ASceneParameter::add(int key, const std::string& value)
{
    values[key] = value;
}

void ASceneParameter::add(int key, const char* value)
{
    // A std::string must not be built from null. Returning early also keeps the value already
    // stored under the key.
    if (!value) {
        engine::log("scene parameter %d: no text given, nothing stored", key);
        return;
    }
    values[key] = value;
}

bool ASceneParameter::hasKey(int key) const
{
    return values.count(key) != 0;
}

const char* ASceneParameter::get(int key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : found->second.c_str();
}

std::string ASceneParameter::get(int key, const std::string& defaultValue) const
{
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

int ASceneParameter::getInt(int key, int defaultValue) const
{
    const auto found = values.find(key);
    // The default covers absent keys only: a stored "abc" gives 0.
    return found == values.end() ? defaultValue : parseLeadingInt(found->second);
}
