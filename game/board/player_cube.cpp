/*
 * Shows a cube's number and body on the board and takes the cube out of play. Initialize stores
 * the value, restarts the punch, optionally counts the label up, then settles the material, whose
 * base colour is kept in _defaultColor. The highlight pulse blends from that colour and
 * StopColorAnimation returns to it, so a material change here has to refresh it. Callbacks that
 * outlive the call hold a Ref and look the object up again, because the cube may be gone by then.
 */
#include "game/board/player_cube.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot.h"
#include "game/gameflow/g_mgr.h"
#include "game/util/const.h"

namespace game {

void PlayerCube::Initialize(int32_t value, bool animate) {
  // A merge cube hidden by an enemy shows again with its next value.
  if (engine::MeshRenderer* renderer = Renderer.Get()) renderer->SetEnabled(true);
  // Taken before Value is overwritten: the label's count needs the old number as its start.
  const int32_t oldValue = Value;
  visualAmount = static_cast<float>(oldValue);
  Value = value;
  ShowValue(Value);

  // Completing the previous punch first keeps the cube from drifting off its resting scale.
  engine::Tweens::Kill(GetTransform(), true);
  engine::Tweens::PunchScale(GetTransform(), glm::vec3(kPunchStrength), kPunchSeconds, kPunchVibrato,
                             kPunchElasticity);
  // Runs after Value is set, since the count reads its end point from there.
  if (animate) AnimateLabel(oldValue);

  ApplyLevelMaterial();
}

void PlayerCube::ApplyLevelMaterial() {
  engine::MeshRenderer* renderer = Renderer.Get();
  if (!renderer) return;
  if (!IsMergeCube) {
    // The bonus look wins even over a template that keeps its own material: the whole board
    // has to read as a bonus level at a glance.
    if (GMgr::IsBonusLevel()) {
      // Without a bonus material the cube keeps what it has; the ordinary material is not tried.
      if (const auto& bonus = Const::Materials().BonusLevelMat) renderer->SetMaterial(bonus);
    } else if (!IgnoreColorChange) {
      const auto& materials = Const::Materials().AddCubeMats;
      if (!materials.empty() && materials.front()) renderer->SetMaterial(materials.front());
    }
  }
  // Read back from the renderer, so merge cubes and cubes that kept their template's material get
  // a pulse base too.
  if (const auto& material = renderer->GetMaterial()) _defaultColor = material->BaseColor;
}

void PlayerCube::ShowValue(int32_t shown) {
  if (engine::WorldText* label = ValueText.Get()) label->Text = std::to_string(shown);
}

void PlayerCube::AnimateLabel(int32_t from) {
  engine::WorldText* label = ValueText.Get();
  if (!label) return;
  engine::Transform& labelTransform = label->GetTransform();
  engine::Tweens::Kill(labelTransform, false);
  // A pop cut short leaves the label enlarged; without this the next one would start from that
  // size.
  labelTransform.SetLocalScale(glm::vec3(1.0f));
  engine::Ref<engine::Transform> labelRef = &labelTransform;
  engine::Tweens::Scale(labelTransform, kLabelPopScale, kLabelPopSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([labelRef] {
        if (engine::Transform* t = labelRef.Get()) engine::Tweens::Scale(*t, 1.0f, kLabelSettleSeconds);
      });

  visualAmount = static_cast<float>(from);
  engine::Ref<PlayerCube> self = this;
  engine::Tweens::To([self] {
                       const PlayerCube* cube = self.Get();
                       return cube ? cube->visualAmount : 0.0f;
                     },
                     [self](float amount) {
                       if (PlayerCube* cube = self.Get()) {
                         cube->visualAmount = amount;
                         // The cast drops the fraction: counting from 2 to 5, an amount of 4.9
                         // still shows 4.
                         cube->ShowValue(static_cast<int32_t>(amount));
                       }
                     },
                     static_cast<float>(Value), kCountSeconds)
      .SetEase(engine::Ease::Linear)
      .SetTarget(*this)
      .OnComplete([self] {
        // Ends on the integer itself, so float rounding cannot leave the label one short.
        if (PlayerCube* cube = self.Get()) cube->ShowValue(cube->Value);
      });
}

void PlayerCube::PlaceCube(Slot& slot) {
  // An earlier occupant's own link to the slot is not cleared here, which is why DestroyCube
  // checks who holds the slot.
  ConnectedSlot = &slot;
  slot.OccupyingPlayerCube = this;
}

void PlayerCube::SetMaterial(std::shared_ptr<engine::Material> material) {
  engine::MeshRenderer* renderer = Renderer.Get();
  if (!renderer || !material) return;
  // Must come before the move below, which leaves the pointer empty.
  _defaultColor = material->BaseColor;
  renderer->SetMaterial(std::move(material));
  renderer->SetColor(engine::MaterialPropertyBlock::BaseColorName, _defaultColor);
}

void PlayerCube::AnimateColor() {
  if (IgnoreColorChange) return;
  // Restarts rather than stacks, so two pulses never write the same colour.
  if (_colorRoutine.IsRunning()) StopRoutine(_colorRoutine);
  _colorRoutine = StartRoutine(ColorAnimation());
}

void PlayerCube::StopColorAnimation() {
  if (_colorRoutine.IsRunning()) StopRoutine(_colorRoutine);
  _colorRoutine = {};
  if (engine::MeshRenderer* renderer = Renderer.Get())
    renderer->SetColor(engine::MaterialPropertyBlock::BaseColorName, _defaultColor);
}

engine::Routine PlayerCube::ColorAnimation() {
  while (true) {
    // Maps the sine from -1..1 to 0..1: a sine of 0 gives 0.5, halfway to the merge colour. The
    // phase comes from the game clock and not from the start of the pulse, so highlighted cubes
    // pulse in step.
    const float wave = (std::sin(kPulseSpeed * engine::Time::GameTime()) + 1.0f) * 0.5f;
    const float t = std::clamp(wave, 0.0f, 1.0f);
    const engine::Color target = Const::Colors().MergeCubeColor;
    if (engine::MeshRenderer* renderer = Renderer.Get()) {
      engine::MaterialPropertyBlock block;
      // Starts from the current block so that its other properties survive the write.
      renderer->GetPropertyBlock(block);
      block.SetColor(engine::MaterialPropertyBlock::BaseColorName, _defaultColor + (target - _defaultColor) * t);
      renderer->SetPropertyBlock(block);
    }
    co_await engine::NextFrame{};
  }
}

void PlayerCube::DestroyCube(bool killed) {
  if (killed) VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 1.0f);
  // Leaves before the slot is released: a merge cube keeps its place and its links, and the next
  // Initialize makes it visible again.
  if (IsMergeCube) {
    if (engine::MeshRenderer* renderer = Renderer.Get()) renderer->SetEnabled(false);
    return;
  }
  if (Slot* slot = ConnectedSlot.Get()) {
    // Only our own claim on the slot goes; another cube may already have taken it.
    if (slot->OccupyingPlayerCube.Get() == this) slot->OccupyingPlayerCube.Reset();
  }
  ConnectedSlot.Reset();
  engine::Destroy(GetGameObject());
}

}  // namespace game
