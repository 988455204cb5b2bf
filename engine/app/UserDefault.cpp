#include "engine/app/UserDefault.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LockedFileUpdate.h"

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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A key must read back as the text before the first '=' of one line that is not a comment, and
// the reader drops blanks around a key.
bool isStorableKey(const std::string& key)
{
    return !key.empty() && key[0] != '#' && key.find_first_of("=\n\r") == std::string::npos &&
           !isBlank(key.front()) && !isBlank(key.back()) && key.rfind("\xEF\xBB\xBF", 0) != 0;
}

// The text between begin and end without the blanks around it.
std::string trimmed(const std::string& line, std::size_t begin, std::size_t end)
{
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number cut short as it was written ("0." of "0.75", "1e" of "1e-05") must not pass for another
// value: a decimal point and an exponent are each followed by a digit.
bool isWholeNumber(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char after = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '.' && !isDigit(after))
            return false;
        if ((c == 'e' || c == 'E') && !isDigit(after) && after != '-' && after != '+')
            return false;
    }
    return true;
}

// Reads one `key=value` line, blanks around either part allowed; false for anything else.
// Locale-independent (from_chars).
bool parseLine(const std::string& line, std::string& key, float& value)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = trimmed(line, 0, equals);
    const std::string number = trimmed(line, equals + 1, line.size());
    // A key that could not be written back as itself is no key (a byte-order mark inside the file).
    if (!isStorableKey(name) || number.empty() || !isWholeNumber(number))
        return false;
    const char* last = number.data() + number.size();
    float parsed = 0;
    const auto result = engine::fromChars(number.data(), last, parsed);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed))
        return false;
    key = name;
    value = parsed;
    return true;
}

// A byte-order mark that an editor put before the first line is not part of the first key.
std::size_t afterByteOrderMark(const std::string& text)
{
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
}

std::map<std::string, float> parseCounting(const std::string& text, std::size_t& skipped)
{
    std::map<std::string, float> values;
    skipped = 0;
    std::size_t start = afterByteOrderMark(text);
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;

        const std::string content = trimmed(line, 0, line.size());
        if (content.empty() || content[0] == '#')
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

// The file's text: one `key=value` line per finite value (any other would not read back; its default
// applies after a restart).
std::string textOf(const std::map<std::string, float>& values)
{
    std::string text;
    for (const auto& [key, value] : values) {
        if (!std::isfinite(value))
            continue;
        char number[64];
        const auto result = engine::toChars(number, number + sizeof number, value);
        text += key;
        text += '=';
        text.append(number, result.ptr);
        text += '\n';
    }
    return text;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (!slot)
        slot.reset(new UserDefault());
    return slot.get();
}

void UserDefault::purge()
{
    instanceSlot().reset();
}

UserDefault::UserDefault()
{
    const std::string path = settingsPath();
    if (FileUtils::isNonRegularFile(path)) {
        logOnce("settings-read:" + path, "the stored settings %s are not a regular file; using defaults, "
                "and settings will not be kept", path.c_str());
        return;
    }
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
    return parseCounting(text, skipped);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    if (!isStorableKey(key)) {
        logOnce("settings-key:" + key, "stored settings: the key \"%s\" cannot be stored", key.c_str());
        return;
    }
    values[key] = value;
    changed.insert(key);
}

bool UserDefault::hasKey(const std::string& key) const
{
    return values.count(key) != 0;
}

// Another program on the same directory may have stored its own settings since these were read:
// the file is read again under its lock, and only the keys set in this run are written over it.
bool UserDefault::flush()
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = settingsPath();
    std::map<std::string, float> merged;
    const bool written = files->ensureWritablePath() &&
                         updateFileUnderLock(path, [&](const std::optional<std::string>& stored) {
                             std::size_t skipped = 0;
                             merged = stored ? parseCounting(*stored, skipped) : std::map<std::string, float>();
                             for (const std::string& key : changed)
                                 merged[key] = values[key];
                             return textOf(merged);
                         }).ok();
    if (!written) {
        logOnce("settings-write:" + path, "cannot write the stored settings %s", path.c_str());
        return false;
    }
    values = std::move(merged);
    changed.clear();
    return true;
}

} // namespace engine
