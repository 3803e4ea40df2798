#include "engine/backend/sdl/alsa_error_silencer.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define KORVEX_HAS_ALSA 1
#endif

namespace engine {
namespace {

// ALSA's error handler type: file, line, function, error number, then a printf format.
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaErrorSilencer::LibraryCloser::operator()([[maybe_unused]] void* library) const {
#ifdef KORVEX_HAS_ALSA
  dlclose(library);
#endif
}

AlsaErrorSilencer::AlsaErrorSilencer() {
#ifdef KORVEX_HAS_ALSA
  // The library SDL links or loads; opening it here only adds a reference to the same copy.
  library_.reset(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL));
  if (!library_) return;
  setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_.get(), "snd_lib_error_set_handler"));
  if (setHandler_) setHandler_(&DropAlsaError);
#endif
}

AlsaErrorSilencer::~AlsaErrorSilencer() {
  // No handler is ALSA's own again, which prints to standard error.
  if (setHandler_) setHandler_(nullptr);
}

}  // namespace engine
