#include "engine/input/input.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }
}  // namespace

// Room for a burst of events and a hand of fingers, so that ordinary frames never allocate.
Input::Input() {
  touches_.reserve(10);
  queue_.reserve(64);
  carried_.reserve(64);
}

// [SECTION] feeding

void Input::InjectMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  Queue({.Kind = EventKind::MouseButton, .Code = button, .Down = down});
}

void Input::InjectMouseMove(glm::vec2 position) {
  Queue({.Kind = EventKind::MouseMove, .Position = position});
}

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
  Queue({.Kind = EventKind::Touch, .Code = fingerId, .Phase = phase, .Position = position});
}

void Input::InjectKey(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  Queue({.Kind = EventKind::Key, .Code = static_cast<int>(key), .Down = down});
}

void Input::ReleaseAll() { Queue({.Kind = EventKind::ReleaseAll}); }

void Input::Inject(const InputEvent& e) {
  switch (e.Kind) {
    case EventKind::MouseButton: InjectMouseButton(e.Code, e.Down); break;
    case EventKind::MouseMove: InjectMouseMove(e.Position); break;
    case EventKind::Touch: InjectTouch(e.Code, e.Phase, e.Position); break;
    case EventKind::Key: InjectKey(static_cast<KeyCode>(e.Code), e.Down); break;
    case EventKind::ReleaseAll: ReleaseAll(); break;
  }
}

// Only events that passed their checks are queued, and so recorded: a replay feeds back
// exactly what the frame applied.
void Input::Queue(const Event& e) {
  queue_.push_back(e);
  if (recording_) recorded_.push_back({.Frame = framesBegun_, .Event = e});
}

// [SECTION] frame step

void Input::BeginFrame() {
  for (auto& b : mouse_) b.Down = b.Up = false;
  for (auto& k : keys_) k.Down = k.Up = false;
  AgeTouches();
  carried_.clear();
  for (const Event& e : queue_) {
    switch (e.Kind) {
      case EventKind::MouseButton: Press(mouse_[static_cast<size_t>(e.Code)], e.Down); break;
      case EventKind::MouseMove: mousePosition_ = e.Position; break;
      case EventKind::Key: Press(keys_[static_cast<size_t>(e.Code)], e.Down); break;
      case EventKind::ReleaseAll: ApplyReleaseAll(); break;
      case EventKind::Touch:
        // Once one event of a finger waits, the later ones wait behind it to keep their order.
        if (FingerWaits(e.Code) || !ApplyTouch(e)) carried_.push_back(e);
        break;
    }
  }
  queue_.swap(carried_);
  carried_.clear();
  ++framesBegun_;
}

void Input::Press(ButtonState& state, bool down) {
  if (down && !state.Held) {
    state.Held = true;
    state.Down = true;
  } else if (!down && state.Held) {
    state.Held = false;
    state.Up = true;
  }
}

// Finished touches were reported last frame and go now; the rest stand still until an event
// of this frame says otherwise.
void Input::AgeTouches() {
  std::erase_if(touches_, [](const Touch& t) { return IsFinished(t.Phase); });
  for (Touch& t : touches_) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = glm::vec2(0.f);
  }
}

bool Input::ApplyTouch(const Event& e) {
  Touch* touch = FindTouch(e.Code);
  if (e.Phase == TouchPhase::Began) {
    if (touch && IsFinished(touch->Phase)) return false;  // the finger comes back next frame
    if (touch) {
      // A second begin without an end: the backend lost the lift; keep the touch going.
      if (touch->Phase != TouchPhase::Began && touch->Position != e.Position) {
        touch->DeltaPosition += e.Position - touch->Position;
        touch->Phase = TouchPhase::Moved;
      }
      touch->Position = e.Position;
      return true;
    }
    if (!multiTouchEnabled_ && !touches_.empty()) return true;  // a second finger is ignored
    touches_.push_back({.FingerId = e.Code, .Position = e.Position, .Phase = TouchPhase::Began});
    return true;
  }
  if (!touch || IsFinished(touch->Phase)) return true;  // a finger we never saw begin, or ignored
  const bool ends = IsFinished(e.Phase);
  if (ends && touch->Phase == TouchPhase::Began) return false;  // Began must be seen for a frame
  if (touch->Phase != TouchPhase::Began) {
    touch->DeltaPosition += e.Position - touch->Position;
    if (touch->Position != e.Position) touch->Phase = TouchPhase::Moved;
  }
  touch->Position = e.Position;
  if (ends) touch->Phase = e.Phase;
  return true;
}

void Input::ApplyReleaseAll() {
  for (auto& b : mouse_) Press(b, false);
  for (auto& k : keys_) Press(k, false);
  for (Touch& t : touches_) {
    if (IsFinished(t.Phase)) continue;
    if (t.Phase == TouchPhase::Began)
      carried_.push_back({.Kind = EventKind::Touch, .Code = t.FingerId, .Phase = TouchPhase::Canceled,
                          .Position = t.Position});
    else t.Phase = TouchPhase::Canceled;
  }
}

Touch* Input::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.FingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

bool Input::FingerWaits(int fingerId) const {
  return std::any_of(carried_.begin(), carried_.end(),
                     [&](const Event& e) { return e.Kind == EventKind::Touch && e.Code == fingerId; });
}

// [SECTION] reading

bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && mouse_[static_cast<size_t>(button)].Down; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && mouse_[static_cast<size_t>(button)].Up; }
bool Input::GetMouseButton(int button) const { return ValidButton(button) && mouse_[static_cast<size_t>(button)].Held; }

Touch Input::GetTouch(int index) const {
  assert(index >= 0 && index < TouchCount() && "GetTouch index out of range: ask TouchCount() first");
  if (index < 0 || index >= TouchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) const { return ValidKey(key) && keys_[KeyIndex(key)].Down; }
bool Input::GetKeyUp(KeyCode key) const { return ValidKey(key) && keys_[KeyIndex(key)].Up; }
bool Input::GetKey(KeyCode key) const { return ValidKey(key) && keys_[KeyIndex(key)].Held; }

}  // namespace engine
