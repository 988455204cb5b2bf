#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

// Stored settings: float values by key, kept in "settings.txt" in the writable directory as lines of
// `key=value`. Loaded on first use; flush() writes atomically (temporary file and rename), under a lock
// file, into what the file holds by then: the keys set in this run replace theirs, the others stay as
// another program may have written them. A damaged or unreadable file is logged once and read as
// empty; unreadable lines are skipped.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets what was loaded, so the next getInstance() reads the file again (a restart, in tests).
    static void purge();

    float getFloatForKey(const std::string& key, float defaultValue) const;
    void setFloatForKey(const std::string& key, float value);
    bool hasKey(const std::string& key) const;
    bool flush();   // false when the file cannot be written (logged once)

    // The reader, for tests and fuzzing: parses the file's text into values.
    static std::map<std::string, float> parse(const std::string& text);
    static const char* const kFileName;   // "settings.txt"

private:
    UserDefault();
    std::map<std::string, float> values;
    std::set<std::string> changed;   // keys set in this run, not yet flushed
};

} // namespace engine
