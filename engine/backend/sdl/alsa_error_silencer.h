#pragma once
// AlsaErrorSilencer: while it lives, the ALSA library's own error lines are dropped. Opening
// sound on a machine without a sound card makes ALSA print a screenful of configuration
// errors on standard error before SDL gives up; our one warning says all a player needs
// ("no audio device (...)"). ALSA is found at run time among the libraries SDL brought in, so
// the build needs no ALSA headers, and nothing happens where there is no ALSA at all. Meant
// for the short moment of opening the device: afterwards ALSA reports again as it always
// does, so a later real problem (a device that goes away) still shows.

#include <memory>

namespace engine {

class AlsaErrorSilencer {
 public:
  AlsaErrorSilencer();
  ~AlsaErrorSilencer();
  AlsaErrorSilencer(const AlsaErrorSilencer&) = delete;
  AlsaErrorSilencer& operator=(const AlsaErrorSilencer&) = delete;

 private:
  struct LibraryCloser {
    void operator()(void* library) const;
  };
  using SetHandler = int (*)(void (*handler)(const char*, int, const char*, int, const char*, ...));

  std::unique_ptr<void, LibraryCloser> library_;
  SetHandler setHandler_ = nullptr;
};

}  // namespace engine
