#pragma once
// UiGroup: one switch for a whole subtree. Alpha multiplies down the tree (a dialog fades as
// one piece); a group that does not block raycasts lets taps through all of its elements;
// Interactable tells buttons below whether they may react. Alpha does not stop taps on its
// own: a faded-out dialog that should let taps through also turns BlocksRaycasts off.

#include "engine/core/component.h"

namespace engine {

class UiGroup final : public Component {
 public:
  float Alpha = 1.0f;
  bool BlocksRaycasts = true;
  bool Interactable = true;

  UiGroup() = default;
  explicit UiGroup(float alpha) : Alpha(alpha) {}
};

}  // namespace engine
