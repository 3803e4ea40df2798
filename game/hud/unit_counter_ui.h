#pragma once
// UnitCounterUI: "Units:" over the number of units the board's cubes will send, redrawn after
// every placed group. Until the first one the label keeps the text it was made with.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

class UnitCounterUI final : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void UpdateCounter();
  // The values of every player cube on the board, the merge cubes included.
  static int64_t CalculateCount();

 private:
  engine::Ref<engine::UiText> _countText;
};

}  // namespace game
