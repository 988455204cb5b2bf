/*
 * Collects the engine's log lines in one process-wide list, filled by keep() as the log sink and
 * guarded by a mutex because lines may come from several threads.
 */
#include "faults/LogCapture.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace faults {

namespace {

std::mutex& linesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& captured()
{
    static std::vector<std::string> lines;
    return lines;
}

void keep(const std::string& line)
{
    std::lock_guard<std::mutex> lock(linesMutex());
    captured().push_back(line);
}

} // namespace

LogCapture::LogCapture()
{
    // Emptied before the sink is set, so lines from an earlier capture do not mix in.
    clear();
    engine::setLogSink(&keep);
}

LogCapture::~LogCapture()
{
    engine::setLogSink(nullptr);
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(linesMutex());
    return captured();
}

std::vector<std::string> LogCapture::linesWith(const std::vector<std::string>& texts) const
{
    std::vector<std::string> found;
    // lines() gives a copy, so the search runs without holding the lock. An empty list of texts
    // matches every line.
    for (const std::string& line : lines()) {
        if (std::all_of(texts.begin(), texts.end(),
                        [&](const std::string& text) { return line.find(text) != std::string::npos; }))
            found.push_back(line);
    }
    return found;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(linesMutex());
    captured().clear();
}

std::string LogCapture::text() const
{
    std::string all;
    for (const std::string& line : lines())
        all += line + "\n";
    return all;
}

} // namespace faults
