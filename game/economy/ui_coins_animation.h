#pragma once
// UICoinsAnimation: the burst of coins the HUD shows when coins are awarded. A pooled copy
// ("UICoinsAnimation" in the menu pool) is placed where the award happened; its coins pop out
// one after another, scatter a little, fly to the coin counter along Const's coinsFlyCurve
// and shrink away there; 1.5 s after it started the copy goes back to the pool by itself.
// Each award takes a fresh copy, so several bursts can fly at once.
//
// The HUD's coin award uses it as:
//   GameObject* copy = MenuPool::Instance()->Spawn(PoolNames::UICoinsAnimation);
//   auto* burst = copy->GetComponent<UICoinsAnimation>();
//   burst->PlaceOn(mainCanvas->GetTransform(), canvasPos);
//   burst->Animate(coins, coinsAnimationTarget);

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/pools/poolable_object.h"

namespace engine {
class Transform;
class UiRect;
}  // namespace engine

namespace game {

class UICoinsAnimation final : public PoolableObject {
 public:
  // [SECTION] timing, in seconds from the start of a burst
  // Every coin has left by then, however many fly.
  static constexpr float kLaunchSpread = 0.4f;
  static constexpr float kPopSeconds = 0.1f;
  static constexpr float kPopScale = 0.7f;
  // Reference units around the burst's centre.
  static constexpr float kScatterRadius = 100.0f;
  // From a coin's launch.
  static constexpr float kFlyDelay = 0.2f;
  static constexpr float kFlySeconds = 0.6f;
  static constexpr float kVanishDelay = 0.8f;
  static constexpr float kVanishSeconds = 0.2f;
  static constexpr float kBackToPool = 1.5f;

  // [SECTION] template fields
  // The coin images, hidden at scale 0 until they fly.
  std::vector<engine::Ref<engine::UiRect>> coins;
  // The running burst.
  engine::SequenceHandle seq;

  UICoinsAnimation();

  // Every coin stopped, back at the centre at scale 0 and hidden; the last burst stopped.
  void OnSpawned() override;
  void OnDestroy() override;

  // Puts the burst on a canvas with its centre at a screen point (pixels from the bottom
  // left), at scale 1.
  void PlaceOn(engine::Transform& canvas, glm::vec2 screenPoint);

  // Flies the smaller of `amount` and the number of coins to the target's pivot (none leaves
  // the coins to shrink where they scattered). Coin i launches at 0.4 s * i / n. An amount
  // of 0 or less flies nothing, and the copy still goes back after 1.5 s. Place the burst
  // first: the flights are laid out from where it and the target are at this call.
  void Animate(int32_t amount, engine::Ref<engine::UiRect> target);
};

}  // namespace game
