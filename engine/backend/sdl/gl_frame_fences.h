#pragma once
// GlFrameFences: keeps the CPU at most a couple of frames ahead of what the GL has finished.
// A window is paced by its buffer swap; offscreen nothing is ever shown, so nothing else makes
// the driver catch up, and a software GL then keeps every frame's commands and the buffer
// data they read queued, growing with each frame. A fence closes each frame, and ending a
// frame waits for the one kMaxInFlight frames back: the GL still draws one frame while the
// game builds the next, and memory holds what those frames need and no more.

#include <cstddef>
#include <deque>

#include "engine/backend/sdl/gl_headers.h"

namespace engine {

class GlFrameFences {
 public:
  // Two: the frame the GL is drawing and the one being built.
  static constexpr size_t kMaxInFlight = 2;

  GlFrameFences() = default;
  // Needs the GL context current, like everything else the context made.
  ~GlFrameFences();
  GlFrameFences(const GlFrameFences&) = delete;
  GlFrameFences& operator=(const GlFrameFences&) = delete;

  // Closes the frame whose commands were just issued, hands them to the GL, and waits until
  // no more than kMaxInFlight frames are unfinished.
  void EndFrame();
  // Waits for every frame ended so far.
  void WaitAll();
  // Frames ended whose drawing may still be going on.
  size_t InFlight() const { return fences_.size(); }

 private:
  void WaitOldest();

  std::deque<GLsync> fences_;
};

}  // namespace engine
