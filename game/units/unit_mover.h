#pragma once
// UnitMover: a marker component a scene may put on a unit; it has no behaviour.

#include "engine/core/component.h"

namespace game {

class UnitMover final : public engine::Component {};

}  // namespace game
