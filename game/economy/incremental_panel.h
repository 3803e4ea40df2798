#pragma once
// IncrementalPanel: the start menu's group of upgrade buttons. It only holds them (the scene
// lays them out inside it); every button looks after itself.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class IncrementalButton;

class IncrementalPanel final : public engine::Component {
 public:
  std::vector<engine::Ref<IncrementalButton>> Buttons;
};

}  // namespace game
