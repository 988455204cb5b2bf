#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// What the benchmarks' reports share: the heading's processor name and the median of repeated runs.
namespace bench {

// The processor's model name from /proc/cpuinfo; "unknown CPU" where the system does not say.
inline std::string cpuName()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown CPU";
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace bench
