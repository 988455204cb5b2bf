#pragma once

#include <cstddef>

namespace autoplay {

// How much memory this process holds, for soak runs that show memory staying flat over thousands
// of attempts.

// The resident memory in kilobytes (VmRSS of /proc/self/status), or -1 where the system does not
// tell. Under AddressSanitizer it includes the quarantine of freed blocks, which fills up first.
long residentKilobytes();

// The bytes the program has allocated and not yet freed: the sanitizer's own count under
// AddressSanitizer (freed blocks waiting in its quarantine not counted), else the C library's.
std::size_t heapBytesInUse();

} // namespace autoplay
