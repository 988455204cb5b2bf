#include "platform/shell/autoplay/MemoryUse.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <malloc.h>
#endif

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define QUIBO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIBO_ASAN 1
#endif
#endif

#ifdef QUIBO_ASAN
// Part of AddressSanitizer's run-time library (sanitizer/allocator_interface.h, which not every
// compiler installs).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace autoplay {

#ifdef _WIN32
// Windows counts a process's memory itself: its working set is what it holds in memory, its
// private bytes what it has allocated (the heap, and the few private mappings beside it).
namespace {

PROCESS_MEMORY_COUNTERS_EX processMemory()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        counters.cb = 0;
    return counters;
}

} // namespace

long residentKilobytes()
{
    const PROCESS_MEMORY_COUNTERS_EX counters = processMemory();
    return counters.cb ? static_cast<long>(counters.WorkingSetSize / 1024) : -1;
}

std::size_t heapBytesInUse()
{
    return processMemory().PrivateUsage;
}
#else
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // "VmRSS:	   12345 kB"
        if (line.rfind("VmRSS:", 0) == 0) {
            try {
                return std::stol(line.substr(6));
            } catch (const std::exception&) {
                return -1;
            }
        }
    }
    return -1;
}

std::size_t heapBytesInUse()
{
#ifdef QUIBO_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
    const struct mallinfo info = mallinfo();   // a page's heap is far below the 2 GB this counts to
    return static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd);
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;   // small blocks in use, and the blocks mapped on their own
#endif
}
#endif

} // namespace autoplay
