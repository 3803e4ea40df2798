#pragma once
// PlayerCube: a numbered cube of the player's on the board. Ordinary ones arrive in the
// offered groups and stand on the player rows; merge cubes (IsMergeCube, with a MergeCube
// beside this component) stand in row 0 and collect the rows that merge into them. Every
// turn each of them sends Value units up its lane, so a cube's value never drops by sending.

#include <cstdint>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/world_text.h"
#include "game/board/base_cube.h"

namespace engine {
class Transform;
}

namespace game {

class ObjectScaler;
class Slot;

class PlayerCube final : public BaseCube {
 public:
  // The physics layer of the cube's trigger volume: the evil cube's soldiers stop at it; the
  // player's own units pass through.
  static constexpr const char* kLayerName = "PlayerCube";

  // [SECTION] tuning
  static constexpr float kPunchStrength = 0.25f;
  static constexpr float kPunchSeconds = 0.25f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1.0f;
  static constexpr float kLabelPopScale = 1.5f;
  static constexpr float kLabelPopSeconds = 0.7f;
  static constexpr float kLabelSettleSeconds = 0.2f;
  static constexpr float kCountSeconds = 1.0f;
  // Radians per second of game time of the highlight pulse (a period of about 1.26 s).
  static constexpr float kPulseSpeed = 5.0f;

  // [SECTION] template fields
  // The visible body, which the merge highlight lifts and bobs.
  engine::Ref<engine::Transform> ScalingWrapper;
  engine::Ref<engine::WorldText> ValueText;
  engine::Ref<engine::MeshRenderer> Renderer;
  // Where the cube sits inside an offered group, in slots.
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  bool IsMergeCube = false;
  // Keeps the template's material and never pulses.
  bool IgnoreColorChange = false;
  // Swells the body a little as each unit leaves the cube.
  engine::Ref<ObjectScaler> punchScaler;

  // [SECTION] state
  engine::Ref<Slot> ConnectedSlot;
  // Units sent per turn.
  int32_t Value = 0;

  // Sets the value and shows it with a punch; with animate the label pops and counts up
  // from the old value. Also gives the cube its material for this level (see the .cpp).
  void Initialize(int32_t value, bool animate);
  // Links cube and slot both ways.
  void PlaceCube(Slot& slot);
  // Gives the body another material (a multiplier cell's) for good: its colour becomes the one
  // the highlight pulse starts from and returns to.
  void SetMaterial(std::shared_ptr<engine::Material> material);
  // Every frame until stopped, the body blends between its own colour and the merge colour.
  void AnimateColor();
  // Writes the default colour back even when no pulse ran.
  void StopColorAnimation();
  // The one way a player cube leaves play; a merge cube only hides and keeps its value.
  void DestroyCube(bool killed);

  engine::Color DefaultColor() const { return _defaultColor; }
  bool IsColorAnimating() const { return _colorAnimating; }
  // The number the label shows while it counts up.
  float VisualAmount() const { return visualAmount; }

  // The pulse's frame (after the tweens, before drawing).
  void LateUpdate() override;
  // The pulse stops with its object, as a routine would.
  void OnDisable() override;

 private:
  void ApplyColorPulse();
  void ShowValue(int32_t shown);
  void AnimateLabel(int32_t from);
  void ApplyLevelMaterial();

  engine::Color _defaultColor = engine::Color::White;
  float visualAmount = 0.0f;
  // The pulse is a flag, not a routine: starting it for every cube of a row the drag would
  // complete then takes no heap block.
  bool _colorAnimating = false;
};

}  // namespace game
