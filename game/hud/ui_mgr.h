#pragma once
// UIMgr: the in-game HUD's manager — the coin balance and its award, the rage meter's bar,
// label and full-meter banner, and the restart and exit controls, which are there during
// play only (hidden at every level load, shown when the level starts). Every reference is
// set in the scene; a HUD without one of them just does not show it.
//
// In the developer mode it also answers the developer keys: O a new-feature card (each
// feature in turn), E a lost level's end dialog with 100 coins, W a floating test message,
// G and H the loading curtain, R an award of 300 coins.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/util/scene_singleton.h"

namespace engine {
class Canvas;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace game {

class ComboTextUI;

class UIMgr final : public SceneSingleton<UIMgr> {
 public:
  // [SECTION] tuning
  static constexpr float kRageMeterSeconds = 0.2f;
  // An award's coins count up on the label after this wait, over this time.
  static constexpr float kAwardCountDelay = 0.5f;
  static constexpr float kAwardCountSeconds = 0.5f;
  // Up to this many coins an award flies one coin per coin; above it the burst grows slowly.
  static constexpr int32_t kOneCoinPerCoinBelow = 30;
  static constexpr int32_t kDebugAward = 300;
  static constexpr glm::vec2 kDebugAwardPosition{200.0f, 200.0f};
  static constexpr int32_t kFeatureTypeCount = 10;

  // [SECTION] scene fields
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::UiText> coinsText;
  // Where the flying coins of an award land.
  engine::Ref<engine::UiRect> coinsAnimationTarget;
  engine::Ref<ComboTextUI> RageMeterUI;
  engine::Ref<engine::UiImage> RageMeterSlider;
  engine::Ref<engine::UiText> RageMeterText;
  engine::Ref<engine::GameObject> buttonRestart;
  engine::Ref<engine::GameObject> buttonExit;
  // The feature the developer key O presents next.
  static inline int32_t newFeatureDebugIndex = 0;

  void Awake() override;
  void OnDestroy() override;
  // The developer keys.
  void Update() override;

  void OnLevelLoaded();
  void OnGameStarted();

  // Slides the bar to the game manager's meter over 0.2 s and writes "Rage 45%".
  void UpdateRageMeter();
  // Adds to the stored balance; a positive amount with `animate` also counts the label up
  // and sends a burst of coins from `canvasPos` (screen pixels) to the balance.
  void AddMoney(int32_t moneyToAdd, bool animate, glm::vec2 canvasPos);
  // How many coins fly for an award: one per coin below 30, then slowly more (500: 50).
  static int32_t CoinsShownFor(int32_t moneyToAdd);
  // After `delay`, counts `text` from one amount to the other over `duration` (MathUtils).
  engine::Routine MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue, engine::Ref<engine::UiText> text,
                               float duration, float delay, std::string preString);

 private:
  void SetPlayControlsShown(bool shown);
  void SpawnCoinBurst(glm::vec2 canvasPos, int32_t coins);
  void ShowNextFeatureCard();
  void ShowLostLevelDialog();
};

}  // namespace game
