/*
 * Keeps float settings in a map that is loaded from a text file of key=value lines when the
 * instance is created. Reads and writes touch only the map; nothing reaches the file until flush
 * writes all of it again. Loading tolerates damage: lines that do not parse are counted and
 * skipped while the others still take effect.
 */
#include "engine/platform/UserDefault.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

const char* const UserDefault::kFileName = "settings.txt";

namespace {

std::unique_ptr<UserDefault>& instanceSlot()
{
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

std::string settingsPath()
{
    return FileUtils::getInstance()->getWritablePath() + UserDefault::kFileName;
}

// The carriage return is included so that files with Windows line ends parse as well.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A key must be writable as the text before the first '=' of one line that is not a comment.
bool isStorableKey(const std::string& key)
{
    return !key.empty() && key[0] != '#' && key.find_first_of("=\n\r") == std::string::npos;
}

// Reads one `key=value` line; false for anything else. Locale-independent (from_chars).
bool parseLine(const std::string& line, std::string& key, float& value)
{
    const std::size_t equals = line.find('=');
    // Splits at the first '=', and an empty key is refused. Only the value is trimmed, so blanks
    // around the key remain part of it.
    if (equals == std::string::npos || equals == 0)
        return false;
    std::size_t begin = equals + 1, end = line.size();
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;
    if (begin == end)
        return false;
    const char* first = line.data() + begin;
    const char* last = line.data() + end;
    float parsed = 0;
    const auto result = engine::fromChars(first, last, parsed);
    // The number must fill the whole rest of the line, so "volume=0.5x" is refused while "volume=
    // 0.5\r" gives 0.5. The outputs are written only after this test, so a failed line leaves them
    // alone.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed))
        return false;
    key = line.substr(0, equals);
    value = parsed;
    return true;
}

std::map<std::string, float> parseCounting(const std::string& text, std::size_t& skipped)
{
    std::map<std::string, float> values;
    skipped = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        // The last line may lack a newline. start then moves past the end of the text and the loop
        // stops.
        if (stop == std::string::npos)
            stop = text.size();
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;

        // Empty lines and comments are not damage and stay out of the count. A line holding only
        // spaces does count as skipped.
        if (line.empty() || line == "\r" || line[0] == '#')
            continue;
        std::string key;
        float value = 0;
        if (parseLine(line, key, value))
            values[key] = value;  // a later line wins
        else
            ++skipped;
    }
    return values;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (!slot)
        slot.reset(new UserDefault());
    return slot.get();
}

// Discards the values in memory without writing them, so changes since the last flush are lost and
// pointers from getInstance become invalid. The next getInstance reads the file again.
void UserDefault::purge()
{
    instanceSlot().reset();
}

UserDefault::UserDefault()
{
    const std::string path = settingsPath();
    // A missing file is normal and passes without a log message, unlike one that exists but cannot
    // be read. Both leave the map empty, so callers get their defaults.
    if (!FileUtils::getInstance()->isFileExist(path))
        return;  // the first run: nothing stored yet
    const std::optional<std::string> text = FileUtils::getInstance()->readText(path);
    if (!text) {
        logOnce("settings-read:" + path, "cannot read the stored settings %s; using defaults", path.c_str());
        return;
    }
    std::size_t skipped = 0;
    values = parseCounting(*text, skipped);
    if (skipped > 0)
        logOnce("settings-damaged:" + path, "stored settings %s: skipped %zu unreadable lines", path.c_str(),
                skipped);
}

std::map<std::string, float> UserDefault::parse(const std::string& text)
{
    std::size_t skipped = 0;
    // The count is dropped here, so a caller of parse cannot tell whether lines were skipped.
    return parseCounting(text, skipped);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    // A key containing '=' or a line break would read back as a different entry, so it is refused
    // here and the map stays unchanged.
    if (!isStorableKey(key)) {
        logOnce("settings-key:" + key, "stored settings: the key \"%s\" cannot be stored", key.c_str());
        return;
    }
    values[key] = value;
}

bool UserDefault::hasKey(const std::string& key) const
{
    return values.count(key) != 0;
}

bool UserDefault::flush()
{
    std::string text;
    // The text is built from the map alone, in key order, so comments and skipped lines of the old
    // file do not survive a flush.
    for (const auto& [key, value] : values) {
        if (!std::isfinite(value))
            continue;  // would not read back; the default applies after a restart
        char number[64];
        const auto result = engine::toChars(number, number + sizeof number, value);
        text += key;
        text += '=';
        // The converted number has no terminating zero, so its end is taken from result.ptr.
        text.append(number, result.ptr);
        text += '\n';
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string path = settingsPath();
    // The directory is ensured first, and if that fails no write is attempted. On failure the map
    // keeps its values, so flush can be called again later.
    if (files->ensureWritablePath() && files->writeFileAtomically(path, text))
        return true;
    logOnce("settings-write:" + path, "cannot write the stored settings %s", path.c_str());
    return false;
}

} // namespace engine
