#pragma once
// InputEvent: one call into Input's feeding functions, as a value. Input queues these until the
// frame applies them; a recording keeps them with the frame that applied them, and a replay
// hands them back through Input::Inject, which calls the same function the original caller did.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/touch.h"

namespace engine {

enum class InputEventKind : uint8_t { MouseButton, MouseMove, Touch, Key, ReleaseAll };

struct InputEvent {
  InputEventKind Kind = InputEventKind::MouseMove;
  int Code = 0;  // button, finger or key
  bool Down = false;
  TouchPhase Phase = TouchPhase::Began;
  glm::vec2 Position{0.f};
  bool operator==(const InputEvent&) const = default;
};

// An event and the frame that applied it, counted by Input::BeginFrame from 0.
struct RecordedInputEvent {
  int64_t Frame = 0;
  InputEvent Event;
  bool operator==(const RecordedInputEvent&) const = default;
};

}  // namespace engine
