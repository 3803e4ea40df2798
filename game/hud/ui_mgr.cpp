#include "game/hud/ui_mgr.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "game/devtools/developer_tools.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/combo_text_ui.h"
#include "game/hud/screen_text_animation.h"
#include "game/persistence/saturating_add.h"
#include "game/persistence/storage.h"
#include "game/economy/money_counter_ui.h"
#include "game/economy/ui_coins_animation.h"
#include "game/pools/menu_pool.h"
#include "game/pools/pool_names.h"
#include "game/startup/loading.h"
#include "game/util/math_utils.h"

namespace game {

void UIMgr::Awake() {
  SceneSingleton::Awake();
  GMgr::OnLevelLoaded.Remove(this, &UIMgr::OnLevelLoaded);
  GMgr::OnLevelLoaded.Add(this, &UIMgr::OnLevelLoaded);
  GMgr::GameStarted.Remove(this, &UIMgr::OnGameStarted);
  GMgr::GameStarted.Add(this, &UIMgr::OnGameStarted);
}

void UIMgr::OnDestroy() {
  GMgr::OnLevelLoaded.Remove(this, &UIMgr::OnLevelLoaded);
  GMgr::GameStarted.Remove(this, &UIMgr::OnGameStarted);
}

// Restarting or leaving a level that has not started would only load it again.
void UIMgr::OnLevelLoaded() { SetPlayControlsShown(false); }

void UIMgr::OnGameStarted() { SetPlayControlsShown(true); }

void UIMgr::SetPlayControlsShown(bool shown) {
  if (engine::GameObject* restart = buttonRestart.Get()) restart->SetActive(shown);
  if (engine::GameObject* exit = buttonExit.Get()) exit->SetActive(shown);
}

// [SECTION] rage meter

void UIMgr::UpdateRageMeter() {
  const GMgr* manager = GMgr::Instance();
  const float rage = manager ? manager->RageMeter : 0.0f;
  if (engine::UiImage* slider = RageMeterSlider.Get()) {
    engine::Tweens::Kill(*slider);
    engine::UiTweens::Fill(*slider, rage / 100.0f, kRageMeterSeconds).SetEase(engine::Ease::Linear);
  }
  if (engine::UiText* text = RageMeterText.Get()) text->Text = "Rage " + MathUtils::FormatFloat(rage) + "%";
}

// [SECTION] coins

void UIMgr::AddMoney(int32_t moneyToAdd, bool animate, glm::vec2 canvasPos) {
  Storage::SetCurrencyMain(SaturatingAdd(Storage::CurrencyMain(), int64_t{moneyToAdd}));
  const int64_t end = Storage::CurrencyMain();
  if (moneyToAdd <= 0 || !animate) return;
  // The balance counter has jumped to the new balance; the award shows it coming in instead.
  if (engine::UiText* label = coinsText.Get())
    label->Text = MoneyCounterUI::CounterText(SaturatingAdd(end - moneyToAdd, GMgr::MoneyEarnedThisRound()));
  StartRoutine(MoneyCounter(end - moneyToAdd, end, coinsText, kAwardCountSeconds, kAwardCountDelay, ""));
  SpawnCoinBurst(canvasPos, CoinsShownFor(moneyToAdd));
}

int32_t UIMgr::CoinsShownFor(int32_t moneyToAdd) {
  if (moneyToAdd < kOneCoinPerCoinBelow) return moneyToAdd;
  // In floats, as the burst has always been sized: 30 gives 30, 500 gives 50, 1000 gives 71.
  return static_cast<int32_t>(static_cast<float>(moneyToAdd - kOneCoinPerCoinBelow) * 20.0f / 470.0f +
                              static_cast<float>(kOneCoinPerCoinBelow));
}

engine::Routine UIMgr::MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue, engine::Ref<engine::UiText> text,
                                    float duration, float delay, std::string preString) {
  co_await engine::WaitForSeconds{delay};
  const engine::Ref<engine::UiText> label = text;
  co_await MathUtils::MoneyCounter(startMoneyValue, endMoneyValue, std::move(text), duration, std::move(preString));
  // The count-up is the award's; the label is the balance counter's again once it has landed.
  if (const engine::UiText* shown = label.Get())
    if (auto* counter = shown->GetGameObject().GetComponent<MoneyCounterUI>()) counter->UpdateCounter();
}

// The award's flying coins: a burst of the menu pool placed on the HUD, flying to the coin
// plate.
void UIMgr::SpawnCoinBurst(glm::vec2 canvasPos, int32_t coins) {
  MenuPool* pool = MenuPool::Instance();
  engine::GameObject* copy = pool ? pool->Spawn(PoolNames::UICoinsAnimation) : nullptr;
  auto* burst = copy ? copy->GetComponent<UICoinsAnimation>() : nullptr;
  engine::Canvas* canvas = mainCanvas.Get();
  if (!burst || !canvas) return;
  burst->PlaceOn(canvas->GetTransform(), canvasPos);
  burst->Animate(coins, coinsAnimationTarget);
}

// [SECTION] developer keys

void UIMgr::Update() {
  // A player's keyboard must not hand out coins or dialogs: the keys are the developers'.
  if (!DeveloperTools::DebugMode) return;
  const engine::Input& input = engine::Runtime::Current().GetInput();
  if (input.GetKeyDown(engine::KeyCode::O)) ShowNextFeatureCard();
  if (input.GetKeyDown(engine::KeyCode::E)) ShowLostLevelDialog();
  if (input.GetKeyDown(engine::KeyCode::W)) ScreenTextAnimation::Animate("lalala hahaha lalal", 0.5f, 0.5f);
  if (input.GetKeyDown(engine::KeyCode::G))
    if (Loading* curtain = Loading::Instance()) curtain->Show();
  if (input.GetKeyDown(engine::KeyCode::H))
    if (Loading* curtain = Loading::Instance()) curtain->Hide();
  if (input.GetKeyDown(engine::KeyCode::R)) AddMoney(kDebugAward, true, kDebugAwardPosition);
}

// Each feature once, in the order of their values, then round again.
void UIMgr::ShowNextFeatureCard() {
  const auto feature = static_cast<GameFeatureType>(newFeatureDebugIndex);
  newFeatureDebugIndex = (newFeatureDebugIndex + 1) % kFeatureTypeCount;
  if (NewFeatureDialog* card = DialogMgr::CreateAndWait<NewFeatureDialog>()) {
    card->Initialize(feature);
    card->Show();
  }
}

void UIMgr::ShowLostLevelDialog() {
  if (LevelCompletedDialog* dialog = DialogMgr::CreateAndWait<LevelCompletedDialog>()) {
    dialog->Initialize(false, 100);
    dialog->Show();
  }
}

}  // namespace game
