#pragma once
// UrlOpener: hands a web address to the device's browser. The address is data from the game's
// settings: implementations pass it to the platform's own "open this URL" call as it is and
// never build a shell command from it.

#include <string_view>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(std::string_view url) = 0;
};

}  // namespace engine
