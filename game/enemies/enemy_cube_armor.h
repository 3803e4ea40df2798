#pragma once
// EnemyCubeArmor: the armoured enemy cube's shell. On its first frame, once the waves have
// given the cube its lives, the shell takes armour points of 0.4 per life and the cube stops
// taking damage. Every hit then wears the shell down by its damage; the hit that uses the last
// point breaks the shell and already takes a life, because the shell hears the hit before the
// cube tests whether it can be damaged. A broken shell hides, the body turns back into an
// ordinary enemy cube (its material and its life colours).
//
// A blast (a bomb's or a rocket's) that meets armour left strips all of it at once but leaves
// the shell on: the next hit breaks it, the next blast breaks the cube.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/world_text.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyCube;
class EnemyCubeNormal;

class EnemyCubeArmor final : public engine::Component {
 public:
  static constexpr float kArmorPerLife = 0.4f;

  // [SECTION] template fields
  // The shell, hidden when it breaks.
  engine::Ref<engine::GameObject> ArmorModel;
  // The armour points, on the shell's badge; hidden with the shell.
  engine::Ref<engine::WorldText> ArmorText;
  // What the body wears once the shell is gone.
  std::shared_ptr<engine::Material> NormalMat;
  engine::Ref<engine::MeshRenderer> Renderer;

  // [SECTION] state
  int32_t Armor = 0;

  bool ShellBroken() const { return _destroyed; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A blast through a cube: true when its shell still had armour and took the blast (all the
  // armour goes, the shell and the cube stay); false when the blast is the cube's to take.
  static bool TryStrip(EnemyCube& cube);

 private:
  void UpdateArmor(int32_t damage);
  void BreakShell();
  void ShowArmor();

  engine::Ref<EnemyCube> _enemyCube;
  engine::Ref<EnemyCubeNormal> _enemyCubeNormal;
  bool _destroyed = false;
};

}  // namespace game
