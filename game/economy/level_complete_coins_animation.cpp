/*
 * Builds one tween sequence per burst, in which each coin pops out, flies to the target and
 * shrinks, offset by its index. The single handle lets a new burst or the component's destruction
 * stop the one in progress.
 */
#include "game/economy/level_complete_coins_animation.h"

#include <algorithm>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/ui_screen_space.h"

namespace game {

void LevelCompleteCoinsAnimation::OnDestroy() { sequence_.Kill(); }

void LevelCompleteCoinsAnimation::Animate(engine::Ref<engine::UiRect> target, int32_t amount, float radius,
                                          bool fast) {
  // Two bursts over the same coins would pull each coin two ways at once.
  sequence_.Kill();
  // May be 0 or less; the earlier burst has been stopped by then all the same.
  const int32_t n = std::min(amount, static_cast<int32_t>(coins.size()));
  if (n <= 0) return;
  // The fast variant starts every step in half the time; the moves keep their lengths.
  const float pace = fast ? 0.5f : 1.0f;
  const float stagger = kStagger * pace;
  const float flyStagger = kFlyStagger * pace;
  // Waiting one stagger per coin lets the last coin set out before the first flies off. For 50
  // coins in the fast variant, flights start at 0.1 + 50 × 0.007 = 0.45 s and shrinking at 0.35 +
  // 0.35 = 0.7 s, so the first coin lands at 0.85 s while already shrinking.
  const float flyStart = kFlyStart * pace + stagger * static_cast<float>(n);
  const float vanishStart = kVanishStart * pace + stagger * static_cast<float>(n);
  const std::optional<glm::vec2> destination =
      target ? std::optional<glm::vec2>(target->ScreenPivot()) : std::nullopt;

  sequence_ = engine::Tweens::NewSequence();
  for (int32_t i = 0; i < n; ++i) {
    engine::UiRect* coin = coins[static_cast<size_t>(i)].Get();
    if (!coin) continue;
    const float index = static_cast<float>(i);
    engine::Transform& transform = coin->GetTransform();
    coin->AnchoredPosition = {0.0f, 0.0f};
    coin->GetGameObject().SetActive(true);
    sequence_.Insert(stagger * index,
                     engine::UiTweens::AnchorMove(*coin, engine::Random::InsideUnitCircle() * radius, kBurstSeconds));
    sequence_.Insert(stagger * index, engine::Tweens::Scale(transform, kPopScale, kPopSeconds));
    // Without a target the coins still burst out and shrink where they are.
    if (destination)
      sequence_.Insert(flyStart + flyStagger * index, UiScreenSpace::MoveTo(*coin, *destination, kFlySeconds));
    sequence_.Insert(vanishStart + flyStagger * index, engine::Tweens::Scale(transform, 0.0f, kVanishSeconds));
  }
  sequence_.SetTarget(GetGameObject());
}

}  // namespace game
