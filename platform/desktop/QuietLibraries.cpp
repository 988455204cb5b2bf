#include "platform/desktop/QuietLibraries.h"

#include <dlfcn.h>

namespace desktop {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietAudioLibrary()
{
    // SDL opens libasound itself when it looks for a device; loading it first, and keeping it loaded,
    // lets the handler be set on the very library SDL will use. No ALSA here: nothing to quiet.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaError);
}

} // namespace desktop
