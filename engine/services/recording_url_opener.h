#pragma once
// RecordingUrlOpener: keeps every address the game asked to open ("Open" {url}), with its
// moment, for tests.

#include "engine/services/recorded_call.h"
#include "engine/services/url_opener.h"

namespace engine {

class RecordingUrlOpener final : public UrlOpener {
 public:
  void Open(std::string_view url) override { calls_.Record("Open", {std::string(url)}); }

  const CallLog& Calls() const { return calls_; }
  CallLog& Calls() { return calls_; }

 private:
  CallLog calls_;
};

}  // namespace engine
