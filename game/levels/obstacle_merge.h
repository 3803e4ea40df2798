#pragma once
// ObstacleMerge: the obstacle ("Plus Cube") that is swallowed by a row merge and raises the
// merge cube of its column. It owns how many small cubes it is worth, set from the level number
// when it is created, and the label showing it; the burst of small cubes that carry that worth
// into the merge cube (each small cube lands by itself, see MergeSmallCube); and the colour pulse
// the drag highlight starts while a drop would merge its row (the highlight bobs its
// ScalingWrapper itself).

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/world_text.h"
#include "game/levels/base_obstacle.h"

namespace game {

class ObstacleMerge final : public BaseObstacle {
 public:
  // [SECTION] tuning
  static constexpr float kBurstStagger = 0.04f;
  static constexpr float kBurstHeight = 5.0f;
  static constexpr float kRiseSeconds = 0.25f;
  static constexpr float kScatterSeconds = 0.4f;
  static constexpr float kFallStart = 0.3f;
  static constexpr float kFallHeight = 0.5f;
  static constexpr float kFallSeconds = 0.3f;
  static constexpr float kHomeStart = 0.4f;
  static constexpr float kHomeSeconds = 0.3f;
  // Landings closer together than this (game time) share one splash.
  static constexpr float kPulseSpeed = 5.0f;

  // [SECTION] template fields
  engine::Ref<engine::WorldText> MergeText;
  // The body, whose colour pulses while highlighted.
  engine::Ref<engine::MeshRenderer> Renderer;
  // Bobbed up and down by the drag highlight.
  engine::Ref<engine::Transform> ScalingWrapper;
  // What the player sees; hidden when the merge starts, while the burst flies.
  engine::Ref<engine::GameObject> Model;

  // [SECTION] state
  // Small cubes sent when merged, each +1 on the merge cube.
  int32_t BonusUnits = 0;
  // Game time before which no further landing plays a splash, shared by every merge obstacle.
  static inline float nextSplashSound = 0.0f;

  // Later levels make a plus cube worth more: 4 up to level total 29, then one more per 20 levels
  // up to 7 from 70 on.
  static int32_t BonusUnitsFor(int32_t levelTotal);

  void Awake() override;
  void Start() override;

  // The row merge swallows the obstacle: BonusUnits small cubes from the game pool fly into
  // the merge cube of `column`, each adding 1 as it lands; the first landing removes the
  // obstacle from the board.
  void AnimateCubes(int32_t column);
  // Every frame until stopped, the body blends between its own colour and the merge colour.
  void AnimateColor();
  // Stops the pulse and writes the body's own colour back, also when no pulse ran.
  void StopColorAnimation();
  bool IsColorAnimating() const { return _colorAnimating; }
  engine::Color DefaultColor() const { return _defaultColor; }

  // [SECTION] what a landing small cube asks of it
  // One splash for landings within kSplashGap of each other, at a slightly varied pitch.
  static void PlayLandingSplash();
  // The slot is free of it at once; the object goes at the end of the frame.
  void RemoveFromBoard();

  // The pulse's frame (after the tweens, before drawing).
  void LateUpdate() override;
  // The pulse stops with its object, as a routine would.
  void OnDisable() override;

 private:
  void ApplyColorPulse();

  engine::MaterialPropertyBlock _propertyBlock;
  engine::Color _defaultColor = engine::Color::White;
  // A flag rather than a routine, so that the drag highlight starts it without a heap block.
  bool _colorAnimating = false;
};

}  // namespace game
