/*
 * Lays a whole burst out as one sequence on a pooled copy. OnSpawned resets the coins, PlaceOn
 * then fixes where the burst stands, and Animate computes each flight from that place, so the
 * three must run in this order. The sequence also carries the callback that hands the copy back to
 * the pool.
 */
#include "game/economy/ui_coins_animation.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/ui_screen_space.h"
#include "game/pools/menu_pool.h"
#include "game/util/const.h"

namespace game {

UICoinsAnimation::UICoinsAnimation() {
  poolCount = 5;
  poolDeactivation = true;
}

void UICoinsAnimation::OnSpawned() {
  for (const engine::Ref<engine::UiRect>& ref : coins) {
    engine::UiRect* coin = ref.Get();
    if (!coin) continue;
    // Tweens on the rectangle and on its transform are killed before the reset, or one still
    // running could overwrite the scale and position set below.
    engine::Tweens::Kill(*coin);
    engine::Tweens::Kill(coin->GetTransform());
    coin->GetTransform().SetLocalScale(glm::vec3(0.0f));
    coin->AnchoredPosition = {0.0f, 0.0f};
    coin->GetGameObject().SetActive(false);
  }
  seq.Kill();
}

void UICoinsAnimation::OnDestroy() { seq.Kill(); }

void UICoinsAnimation::PlaceOn(engine::Transform& canvas, glm::vec2 screenPoint) {
  engine::Transform& transform = GetTransform();
  // The parent comes first, since the scale and the screen position set after it are meant to hold
  // under the new canvas.
  transform.SetParent(&canvas, true);
  transform.SetLocalScale(glm::vec3(1.0f));
  if (auto* rect = GetGameObject().GetComponent<engine::UiRect>()) rect->SetScreenPosition(screenPoint);
}

void UICoinsAnimation::Animate(int32_t amount, engine::Ref<engine::UiRect> target) {
  seq.Kill();
  seq = engine::Tweens::NewSequence();
  const int32_t n = std::clamp(amount, 0, static_cast<int32_t>(coins.size()));
  // With 5 coins the step is 0.08 s, so they launch at 0, 0.08, 0.16, 0.24 and 0.32 s; the test
  // for 0 avoids a division by zero.
  const float step = n > 0 ? kLaunchSpread / static_cast<float>(n) : 0.0f;
  // Where the counter is now, as a flight decides its end when it is laid out.
  const std::optional<glm::vec2> destination =
      target ? std::optional<glm::vec2>(target->ScreenPivot()) : std::nullopt;
  for (int32_t i = 0; i < n; ++i) {
    engine::UiRect* coin = coins[static_cast<size_t>(i)].Get();
    if (!coin) continue;
    const float t = step * static_cast<float>(i);
    engine::Transform& transform = coin->GetTransform();
    coin->GetGameObject().SetActive(true);
    seq.Insert(t, engine::Tweens::Scale(transform, kPopScale, kPopSeconds));
    seq.Insert(t, engine::UiTweens::AnchorMove(*coin, engine::Random::InsideUnitCircle() * kScatterRadius,
                                               kPopSeconds));
    // The flight starts 0.2 s after launch, when the 0.1 s scatter is over, so two moves never
    // pull at one coin; it ends at 0.8 s, just as the shrinking begins.
    if (destination)
      seq.Insert(t + kFlyDelay,
                 UiScreenSpace::MoveTo(*coin, *destination, kFlySeconds).SetEase(Const::Curves().coinsFlyCurve));
    seq.Insert(t + kVanishDelay, engine::Tweens::Scale(transform, 0.0f, kVanishSeconds));
  }
  const engine::Ref<engine::GameObject> self = &GetGameObject();
  // The last of 5 coins is gone at 0.32 + 0.8 + 0.2 = 1.32 s, before the return at 1.5 s. The copy
  // and the pool are looked up when the callback runs, as either may be gone by then.
  seq.InsertCallback(kBackToPool, [self] {
    engine::GameObject* copy = self.Get();
    MenuPool* pool = MenuPool::Instance();
    if (copy && pool) pool->Despawn(*copy);
  });
  seq.SetTarget(GetGameObject());
}

}  // namespace game
