#pragma once

#include <algorithm>
#include <ctime>
#include <numeric>
#include <vector>

// CPU time of the calling thread in milliseconds: what one frame costs, whatever else the machine runs.
inline double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Per-frame times of one contender.
struct FrameTimes {
    std::vector<double> ms;

    void add(double value) { ms.push_back(value); }
    bool empty() const { return ms.empty(); }
    double percentile(double p) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(p * (sorted.size() - 1) + 0.5));
        return sorted[at];
    }
    double median() const { return percentile(0.5); }
    double mean() const { return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(); }
};
