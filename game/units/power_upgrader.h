#pragma once
// PowerUpgrader: a marker component a scene may put beside the power upgrade; it has no
// behaviour (the upgrade itself is the upgrade buttons' work).

#include "engine/core/component.h"

namespace game {

class PowerUpgrader final : public engine::Component {};

}  // namespace game
