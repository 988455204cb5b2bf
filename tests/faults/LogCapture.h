#pragma once

#include <string>
#include <vector>

// Keeps every line the engine logs while it lives (from any thread) instead of writing it to standard
// error. One at a time.
namespace faults {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // Lines that contain every one of the texts.
    std::vector<std::string> linesWith(const std::vector<std::string>& texts) const;
    std::size_t count(const std::vector<std::string>& texts) const { return linesWith(texts).size(); }
    void clear();
    // All lines, one per line, for failure messages.
    std::string text() const;
};

} // namespace faults
