// The page's side of the desktop's QuietLibraries: a browser has no ALSA library to quiet, and a
// page cannot open libraries at run time (dlopen aborts it).

#include "platform/common/QuietLibraries.h"

namespace desktop {

void quietAudioLibrary() {}

} // namespace desktop
