/*
 * Keeps a cube's armour points and decides when its life becomes vulnerable. Start sets the points
 * and turns CanBeDamaged off, UpdateArmor wears them down from HitWithDamageEvent, and BreakShell
 * hands the cube back to ordinary damage and colours. TryStrip empties the points from outside
 * without breaking the shell.
 */
#include "game/enemies/enemy_cube_armor.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_normal.h"

namespace game {

void EnemyCubeArmor::Awake() {
  _enemyCube = GetGameObject().GetComponent<EnemyCube>();
  _enemyCubeNormal = GetGameObject().GetComponent<EnemyCubeNormal>();
  if (EnemyCube* cube = _enemyCube.Get()) cube->HitWithDamageEvent.Add(this, &EnemyCubeArmor::UpdateArmor);
}

void EnemyCubeArmor::OnDestroy() {
  if (EnemyCube* cube = _enemyCube.Get()) cube->HitWithDamageEvent.Remove(this, &EnemyCubeArmor::UpdateArmor);
}

// The first frame comes after the waves have initialised the cube, so Life is its own.
void EnemyCubeArmor::Start() {
  EnemyCube* cube = _enemyCube.Get();
  if (!cube) return;
  // The cast drops the fraction: 12 lives give 4.8, so 4 points. With 2 lives the result is 0, and
  // the first hit breaks the shell.
  Armor = static_cast<int32_t>(static_cast<float>(cube->Life()) * kArmorPerLife);
  cube->CanBeDamaged = false;
  ShowArmor();
}

void EnemyCubeArmor::UpdateArmor(int32_t damage) {
  Armor -= damage;
  ShowArmor();
  if (Armor <= 0 && !_destroyed) BreakShell();
}

void EnemyCubeArmor::BreakShell() {
  _destroyed = true;
  if (EnemyCube* cube = _enemyCube.Get()) {
    cube->HitWithDamageEvent.Remove(this, &EnemyCubeArmor::UpdateArmor);
    // EnemyCube::Damage tests this flag after raising the event that leads here, so the current
    // hit already costs life.
    cube->CanBeDamaged = true;
  }
  if (engine::GameObject* shell = ArmorModel.Get()) shell->SetActive(false);
  // The badge would only count below zero from here on.
  if (engine::WorldText* text = ArmorText.Get()) text->GetGameObject().SetActive(false);
  if (engine::MeshRenderer* body = Renderer.Get(); body && NormalMat) body->SetMaterial(NormalMat);
  if (EnemyCubeNormal* look = _enemyCubeNormal.Get()) look->DisableColorChange = false;
}

void EnemyCubeArmor::ShowArmor() {
  if (engine::WorldText* text = ArmorText.Get()) text->Text = std::to_string(Armor);
}

bool EnemyCubeArmor::TryStrip(EnemyCube& cube) {
  EnemyCubeArmor* armor = cube.GetGameObject().GetComponent<EnemyCubeArmor>();
  // An unbroken shell with 0 points also answers false, which leaves the cube to the blast.
  if (!armor || armor->Armor < 1) return false;
  armor->Armor = 0;
  armor->ShowArmor();
  return true;
}

}  // namespace game
