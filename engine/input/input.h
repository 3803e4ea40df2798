#pragma once
// Input: the pointer, touch and key state that game code reads during one frame, and the one
// way to feed it. A backend (SDL), a test and a bot all call the same Inject functions; the
// events wait in a queue until the Runtime's frame step 1 calls BeginFrame, which turns them
// into this frame's state. Nothing a component reads changes in the middle of a frame. The
// Runtime owns one (Runtime::GetInput) and puts it in its world's context for the components.
//
// Coordinates: pixels of the game's screen, origin at the BOTTOM-LEFT corner, x right, y up
// (a backend whose window system counts from the top flips y before injecting).
//
// Per-frame rules:
// - GetMouseButtonDown / GetKeyDown: the button went down during the events of this frame;
//   ...Up: it went up; GetMouseButton / GetKey: it is held after this frame's events.
//   A press and a release inside one frame report both Down and Up, and not held.
// - A touch is Began for exactly one frame, then Moved on frames in which it moved (with the
//   summed DeltaPosition) and Stationary on the others, then Ended or Canceled for one frame,
//   after which it is gone. A touch that begins and ends between two frames is Began in the
//   first frame and Ended in the next, so no tap is ever lost.
// - Touches are listed in the order they began.
//
// Recording: once StartRecording is called every event that reaches the queue is also kept,
// stamped with the number of the BeginFrame that will apply it (frames count from 0), so a
// replay that injects each event just before that frame sees the same state on every frame.

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/platform_identity.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  Input();

  // [SECTION] feeding: queued, visible from the next BeginFrame
  void InjectMouseButton(int button, bool down);
  void InjectMouseMove(glm::vec2 position);
  // Began, Moved, Ended or Canceled (Stationary is taken as a move to position).
  void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
  void InjectKey(KeyCode key, bool down);
  // Lets go of everything held and cancels every touch, for a backend that loses focus and
  // would otherwise never see the matching releases.
  void ReleaseAll();
  // Any of the above, as a value: what a replay feeds back.
  void Inject(const InputEvent& event);

  // Frame step 1: applies the queued events.
  void BeginFrame();

  // [SECTION] recording
  void StartRecording() { recording_ = true; }
  bool Recording() const { return recording_; }
  // Every event queued since StartRecording, in the order it was queued.
  const std::vector<RecordedInputEvent>& Recorded() const { return recorded_; }
  // How many frames BeginFrame has applied: the frame number the next queued event gets.
  int64_t FramesBegun() const { return framesBegun_; }

  // [SECTION] reading: this frame's state
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetMouseButton(int button) const;
  glm::vec2 MousePosition() const { return mousePosition_; }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const;

  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool GetKey(KeyCode key) const;

  // [SECTION] platform identity and settings
  PlatformKind Platform() const { return platform_; }
  void SetPlatform(PlatformKind platform) { platform_ = platform; }
  // Off: only the first finger on the screen is reported; others are ignored until they lift.
  bool MultiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

 private:
  using EventKind = InputEventKind;
  using Event = InputEvent;
  struct ButtonState {
    bool Held = false;
    bool Down = false;
    bool Up = false;
  };

  void Queue(const Event& event);
  static void Press(ButtonState& state, bool down);
  void AgeTouches();
  // False when the event belongs to a later frame (an end right after a begin).
  bool ApplyTouch(const Event& event);
  void ApplyReleaseAll();
  Touch* FindTouch(int fingerId);
  bool FingerWaits(int fingerId) const;

  std::array<ButtonState, kMouseButtons> mouse_{};
  std::array<ButtonState, kKeyCodeCount> keys_{};
  glm::vec2 mousePosition_{0.f};
  std::vector<Touch> touches_;
  std::vector<Event> queue_;
  std::vector<Event> carried_;  // events held back for the next frame, in their order
  PlatformKind platform_ = BuildPlatform();
  bool multiTouchEnabled_ = true;
  bool recording_ = false;
  std::vector<RecordedInputEvent> recorded_;
  int64_t framesBegun_ = 0;
};

}  // namespace engine
