#include "platform/shell/autoplay/MemoryUse.h"

#include <malloc.h>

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

} // namespace autoplay
