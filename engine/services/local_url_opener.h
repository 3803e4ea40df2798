#pragma once
// LocalUrlOpener: headless and desktop-without-browser builds. Opening a browser from a test
// or a simulation would be a side effect nobody asked for, so it writes one log line per
// request ("open url: <url>") and opens nothing. A windowed build may install an opener over
// SDL_OpenURL in its place.

#include "engine/services/url_opener.h"

namespace engine {

class LocalUrlOpener final : public UrlOpener {
 public:
  void Open(std::string_view url) override;
};

}  // namespace engine
