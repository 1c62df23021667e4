// ALSOFT_LOGLEVEL for OpenAL Soft, and a silent error handler for ALSA.
#include "platform/desktop/device/QuietAudioLibraries.h"

#include <dlfcn.h>

#include <cstdlib>

namespace platform {

namespace {

// ALSA's snd_lib_error_handler_t.
extern "C" void SilentAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                                const char* /*fmt*/, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

void QuietAudioLibraries() {
    // Read when OpenAL Soft first initialises, which is the mixer's first call into it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads ALSA itself; the library loaded here is that same one, kept loaded for the
    // rest of the run so the handler stays in place.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (void* symbol = dlsym(alsa, "snd_lib_error_set_handler"))
        reinterpret_cast<SetAlsaErrorHandler>(symbol)(&SilentAlsaError);
}

}  // namespace platform
