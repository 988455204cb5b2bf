// Windows' sound goes through WASAPI or DirectSound, which print nothing of their own: nothing to quiet.

#include "platform/common/QuietLibraries.h"

namespace desktop {

void quietAudioLibrary() {}

} // namespace desktop
