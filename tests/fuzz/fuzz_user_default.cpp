// The stored-settings reader on any file text. The file read through UserDefault holds exactly what
// UserDefault::parse finds in it, every value is finite and every key is a line's text before its
// first '='; writing the values back and reading the file again loses nothing. The first line of the
// input is also tried as a key: if setFloatForKey takes it, it must survive the same trip.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "engine/app/UserDefault.h"
#include "engine/resources/FileUtils.h"

namespace {

using engine::UserDefault;
using fuzzsupport::require;

constexpr float kProbeValue = 1.5f;

void writeSettingsFile(const std::string& text)
{
    std::ofstream file(fuzzsupport::scratchDirectory() + UserDefault::kFileName, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    require(static_cast<bool>(file), "the settings file can be written");
}

void checkValues(const std::map<std::string, float>& values)
{
    for (const auto& [key, value] : values) {
        require(!key.empty() && key.find_first_of("=\n") == std::string::npos, "a key is the text before '='");
        require(key[0] != '#', "a comment line gives no key");
        require(std::isfinite(value), "every value read is finite");
    }
}

// What the instance holds, looked up key by key (it has no iteration of its own).
bool holdsExactly(const UserDefault& settings, const std::map<std::string, float>& values)
{
    for (const auto& [key, value] : values) {
        if (!settings.hasKey(key) || settings.getFloatForKey(key, value + 1) != value)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        fuzzsupport::silenceEngineLog();
        engine::FileUtils::getInstance()->setWritablePath(fuzzsupport::scratchDirectory());
        return true;
    }();
    (void)ready;

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::map<std::string, float> parsed = UserDefault::parse(text);
    checkValues(parsed);

    writeSettingsFile(text);
    UserDefault::purge();
    UserDefault* settings = UserDefault::getInstance();
    require(holdsExactly(*settings, parsed), "the file read at start holds what parse finds");

    const std::string probeKey = text.substr(0, text.find('\n'));
    settings->setFloatForKey(probeKey, kProbeValue);
    std::map<std::string, float> expected = parsed;
    // A refused key may still be held from the file, with its old value.
    if (settings->hasKey(probeKey) && settings->getFloatForKey(probeKey, 0) == kProbeValue)
        expected[probeKey] = kProbeValue;

    require(settings->flush(), "the settings can be written back");
    UserDefault::purge();
    require(holdsExactly(*UserDefault::getInstance(), expected), "what was written reads back unchanged");
    require(UserDefault::parse(text) == parsed, "parse gives the same answer twice");
    UserDefault::purge();
    return 0;
}
