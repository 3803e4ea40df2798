#pragma once
// NullPlatform: no window, no GPU, no input device. Tests and the headless runner use it.

#include "engine/backend/platform.h"

namespace engine {

class NullPlatform final : public Platform {
 public:
  void PollEvents(Runtime&) override {}
  void Render(Runtime&) override { ++framesRendered_; }
  bool QuitRequested() const override { return quit_; }
  bool FixedStep() const override { return true; }

  void RequestQuit() { quit_ = true; }
  long FramesRendered() const { return framesRendered_; }

 private:
  long framesRendered_ = 0;
  bool quit_ = false;
};

}  // namespace engine
