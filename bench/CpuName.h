#pragma once

#include <fstream>
#include <string>

namespace bench {

// The processor's model name from /proc/cpuinfo, for the heading of a benchmark's report; "unknown
// CPU" where the system does not say.
inline std::string cpuName()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    }
    return "unknown CPU";
}

} // namespace bench
