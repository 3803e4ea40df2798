#pragma once
// Platform: what a backend gives the runtime each frame. The SDL backend opens a window (or
// renders offscreen) and feeds real input; the null backend does nothing, for headless runs.

namespace engine {

class Runtime;

class Platform {
 public:
  virtual ~Platform() = default;
  // Step 1 of the frame: move OS events into the runtime's input state.
  virtual void PollEvents(Runtime& runtime) = 0;
  // Step 8 of the frame.
  virtual void Render(Runtime& runtime) = 0;
  virtual bool QuitRequested() const = 0;
  // Headless backends run at a fixed step; real ones measure wall time.
  virtual bool FixedStep() const = 0;
};

}  // namespace engine
