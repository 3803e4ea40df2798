#pragma once
// ScriptableReferences: the scene component that keeps the Const asset loaded for as long as
// the scene lives, which is what lets Const::Instance() find it.

#include <memory>

#include "engine/core/component.h"
#include "game/util/const.h"

namespace game {

class ScriptableReferences final : public engine::Component {
 public:
  ScriptableReferences() = default;
  explicit ScriptableReferences(std::shared_ptr<Const> asset) : _const(std::move(asset)) {}

  std::shared_ptr<Const> _const;
};

}  // namespace game
