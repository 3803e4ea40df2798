#pragma once
// ReloadCheat: the debug panel's reload button: the active scene again, through the manager.

#include "engine/core/component.h"

namespace game {

class ReloadCheat final : public engine::Component {
 public:
  void Reload();
};

}  // namespace game
