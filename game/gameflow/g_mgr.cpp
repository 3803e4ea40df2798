#include "game/gameflow/g_mgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "engine/services/services.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_text.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot_mgr.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/enemies/enemy_cube.h"
#include "game/hud/combo_text_ui.h"
#include "game/hud/ui_mgr.h"
#include "game/levels/level_loader.h"
#include "game/persistence/saturating_add.h"
#include "game/persistence/storage.h"
#include "game/pools/game_pool.h"
#include "game/startup/loading.h"
#include "game/units/units_mgr.h"
#include "game/util/math_utils.h"

namespace game {
namespace {

// Analytics name levels by the stored counter, 0 for the first level.
std::string StoredLevelText() { return std::to_string(Storage::LevelTotal.Get()); }

// What a won level adds to the difficulty, by the new level count n and the difficulty d
// before the win: early levels climb evenly; later a difficulty still below 14 climbs a full
// point faster, so a profile that lost a lot catches up with its level quickly.
float DifficultyStepAfterWin(int32_t n, float d) {
  if (n < 15) return 2.0f;
  if (n < 40) return d < 14.0f ? 3.6f : 2.6f;
  return d < 14.0f ? 4.0f : 3.0f;
}

void LogNewDifficulty(float difficulty) { engine::Log::Info("New difficulty {}", MathUtils::FormatFloat(difficulty)); }

// The level loader plays a stored level number below 0 (a save edited by hand, a developer
// tool) as level 0. The store is set to match, so that the title, the bonus rule, the
// analytics and the next win all count from the level really played.
void KeepStoredLevelPlayable() {
  const int32_t stored = Storage::LevelTotal.Get();
  if (stored >= 0) return;
  engine::Log::Warning("Stored level_total {} is below 0, playing level 0", stored);
  Storage::LevelTotal.Set(0);
}

// Levels are shown counted from 1, in 64 bits: the last stored number, 2147483647, is the
// 2147483648th level, and the sum in 32 bits would overflow.
std::string LevelTitle() {
  if (GMgr::IsBonusLevel()) return "BONUS";
  return fmt::format("Level {}", int64_t{Storage::LevelTotal.Get()} + 1);
}

void ShowLoadingCurtain() {
  if (Loading* curtain = Loading::Instance()) curtain->Show();
}

void ShowInterstitialAfterEarlyLevels() {
  if (Storage::LevelTotal.Get() > 2) engine::Services::Publisher().ShowInterstitial("");
}

}  // namespace

// [SECTION] derived statics

bool GMgr::IsBonusLevel() {
  const int32_t level = Storage::LevelTotal.Get();
  return (static_cast<int64_t>(level) + 1) % 5 == 0 && level != 0;
}

int64_t GMgr::MoneyEarnedThisRound() {
  const GMgr* manager = Instance();
  return manager ? manager->_moneyEarnedThisRound : 0;
}

void GMgr::SetMoneyEarnedThisRound(int64_t value) {
  GMgr* manager = Instance();
  if (!manager) return;
  manager->_moneyEarnedThisRound = value;
  MoneyEarnedChangedEvent.Invoke();
}

// [SECTION] lifecycle

void GMgr::Awake() {
  SceneSingleton::Awake();
  GameStarted.Remove(this, &GMgr::OnGameStarted);
  GameStarted.Add(this, &GMgr::OnGameStarted);
  // A lost connection freezes the game (routines, tweens, units) until it comes back.
  engine::Services::Publisher().SetConnectivityCallbacks([] { engine::Time::SetTimeScale(0.0f); },
                                                         [] { engine::Time::SetTimeScale(1.0f); });
  engine::PublisherSdk& sdk = engine::Services::Publisher();
  // The loading scene waited for the SDK, so by now it has usually finished starting and will
  // never raise its notification again: an SDK that is already up counts at once.
  if (sdk.IsInitialized()) {
    OnQuilloInitializationFinished();
  } else {
    sdk.InitializationFinished.Remove(this, &GMgr::OnQuilloInitializationFinished);
    sdk.InitializationFinished.Add(this, &GMgr::OnQuilloInitializationFinished);
  }
}

void GMgr::Start() { LoadLevel(); }

void GMgr::Update() {
  if (!engine::Runtime::Current().GetInput().GetKeyDown(engine::KeyCode::T)) return;
  const float scale = std::abs(engine::Time::TimeScale() - 1.0f) <= 0.01f ? kDebugTimeScale : 1.0f;
  engine::Time::SetTimeScale(scale);
  engine::Tweens::Manager().SetTimeScale(scale);
}

void GMgr::OnDestroy() {
  TurnFinishedEvent.Remove(this, &GMgr::OpenEndDialog);
  GameStarted.Remove(this, &GMgr::OnGameStarted);
  engine::Services::Publisher().InitializationFinished.Remove(this, &GMgr::OnQuilloInitializationFinished);
}

void GMgr::OnGameStarted() {
  if (QuilloInitialized()) engine::Services::Publisher().ReportGameStarted(StoredLevelText());
}

void GMgr::OnQuilloInitializationFinished() {
  SetQuilloInitialized(true);
  engine::Services::Publisher().ShowBanner();
}

// [SECTION] loading

void GMgr::LoadLevel() {
  // An end dialog still waiting for the previous level's turn to finish belongs to that level.
  TurnFinishedEvent.Remove(this, &GMgr::OpenEndDialog);
  CubesBrokenThisRound = 0;
  SetMoneyEarnedThisRound(0);
  if (UIMgr* hud = UIMgr::Instance()) hud->UpdateRageMeter();
  KeepStoredLevelPlayable();
  if (engine::UiText* title = LevelText.Get()) title->Text = LevelTitle();
  StartRoutine(LoadingRoutine());
}

engine::Routine GMgr::LoadingRoutine() {
  ShowLoadingCurtain();
  co_await engine::WaitForSeconds{kLoadingCurtainSeconds};

  const int32_t level = Storage::LevelTotal.Get();
  if (LevelLoader* loader = LevelLoader::Instance()) loader->LoadLevel(level);
  co_await engine::EndOfFrame{};

  AfterLevelLoad.Invoke();
  if (Loading* curtain = Loading::Instance()) curtain->Hide();
  BonusLevelLoaded = IsBonusLevel();
  LevelEnded = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(false);

  if (isFirstLoad) {
    isFirstLoad = false;
    engine::Services::Publisher().ReportGameInteractable();
  }

  if (NewFeatureDialog::IsItNewFeatureLevel() && !NewFeatureDialog::IsCurrentLevelFeatureAlreadyShown()) {
    // Only a card that could be made counts as presented; otherwise the next load tries again.
    if (NewFeatureDialog* card = DialogMgr::CreateAndWait<NewFeatureDialog>()) {
      card->Initialize(NewFeatureDialog::GetFeatureForCurrentLevel());
      card->Show();
      NewFeatureDialog::SetFeatureAlreadyShown();
    }
  } else if (level > 0) {
    engine::Services::Publisher().ShowCrossPromotion();
  }
}

// [SECTION] ending

void GMgr::EndLevel(bool playerWon) {
  if (LevelEnded) return;
  LevelEnded = true;
  _playerWon = playerWon;

  if (playerWon) {
    engine::Services::Publisher().ReportGameFinished(true, 0, StoredLevelText());
    Storage::LevelTotal.Increase(1);
    const int32_t n = Storage::LevelTotal.Get();
    float difficulty = Storage::DifficultyLevel.Get();
    difficulty += DifficultyStepAfterWin(n, difficulty);
    // A bonus level is a breather: the level after it starts easier.
    if (n > 0 && n % 5 == 0) {
      engine::Log::Info("Completed bonus level, lowering difficulty");
      difficulty += difficulty > 20.0f ? -12.0f : -8.0f;
    }
    difficulty = std::clamp(difficulty, 0.0f, kMaxDifficulty);
    Storage::DifficultyLevel.Set(difficulty);
    LogNewDifficulty(difficulty);
  }

  // Units still marching finish their turn first; the dialog opens when that turn ends.
  // Removed before it is added, so that one ending opens one dialog whatever else still waits.
  TurnFinishedEvent.Remove(this, &GMgr::OpenEndDialog);
  if (game::UnitsMgr::ExistingUnits <= 0) {
    OpenEndDialog();
  } else {
    TurnFinishedEvent.Add(this, &GMgr::OpenEndDialog);
  }
  OnLevelEnded.Invoke();
}

void GMgr::OpenEndDialog() {
  TurnFinishedEvent.Remove(this, &GMgr::OpenEndDialog);
  // No advert before the dialog of a lost level.
  if (_playerWon) ShowInterstitialAfterEarlyLevels();
  if (LevelCompletedDialog* dialog = DialogMgr::CreateAndWait<LevelCompletedDialog>()) {
    dialog->Initialize(_playerWon, MoneyEarnedThisRound());
    dialog->Show();
  }
}

void GMgr::OnLevelFailedFromDialog() {
  engine::Services::Publisher().ReportGameFinished(false, 0, StoredLevelText());
  const float step = Storage::LevelTotal.Get() < 15 ? -10.0f : -14.0f;
  const float difficulty = std::max(Storage::DifficultyLevel.Get() + step, 0.0f);
  Storage::DifficultyLevel.Set(difficulty);
  LogNewDifficulty(difficulty);
}

// [SECTION] revive and restart

void GMgr::Revive() {
  LevelEnded = false;
  if (SlotMgr* board = SlotMgr::Instance()) {
    for (Slot* slot : board->GetSlotsToDestroyRevive()) {
      EnemyCube* cube = slot->OccupyingEnemyCube.Get();
      if (!cube) continue;
      cube->DestroyCube(true);
      GamePool* pool = GamePool::Instance();
      engine::GameObject* blast = pool ? pool->Spawn("SingleBombExplosion") : nullptr;
      if (!blast) continue;
      engine::Transform& transform = blast->GetTransform();
      transform.SetPosition(slot->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f));
      transform.SetEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
      if (auto* particles = blast->GetComponent<engine::ParticleSystem>()) particles->Play(true);
    }
  }
  VibrationMgr::VibrateTransient(1.0f, 1.0f);
}

void GMgr::RestartLevel() {
  // The turn still running when the player restarts must not open the old level's dialog
  // at the end of the curtain, or at the first turn of the reloaded level.
  TurnFinishedEvent.Remove(this, &GMgr::OpenEndDialog);
  engine::Tweens::NewSequence()
      .InsertCallback(0.0f, [] { ShowLoadingCurtain(); })
      .InsertCallback(kLoadingCurtainSeconds, [] {
        if (GMgr* manager = Instance()) manager->LoadLevel();
      });
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic(false);
}

void GMgr::RestartGameClicked() { AskToRestart("Restart", "Do you want to restart the game?"); }

// Exiting to the menu is a restart: the reloaded level opens behind the menu.
void GMgr::ExitClicked() { AskToRestart("Exit", "Do you want to exit to menu?"); }

void GMgr::AskToRestart(const char* title, const char* message) {
  MessageDialog* dialog = DialogMgr::CreateAndWait<MessageDialog>();
  if (!dialog) return;
  const engine::Ref<MessageDialog> question = dialog;
  dialog->Initialize(
      title, message,
      [question] {
        ShowInterstitialAfterEarlyLevels();
        if (GMgr* manager = Instance()) manager->RestartLevel();
        if (MessageDialog* shown = question.Get()) shown->Hide(false);
      },
      [question] {
        if (MessageDialog* shown = question.Get()) shown->Hide(false);
      });
  dialog->Show();
}

// [SECTION] rage meter

void GMgr::IncreaseRageMeter(float amount) {
  RageMeter += amount;
  if (RageMeter >= kRageMeterFull) {
    StartRoutine(DoubleAttackRoutine());
    if (UIMgr* hud = UIMgr::Instance())
      if (ComboTextUI* banner = hud->RageMeterUI.Get()) banner->StartAnimation();
    // What lies above a full meter is dropped, not carried into the next fill.
    RageMeter = 0.0f;
  }
  if (UIMgr* hud = UIMgr::Instance()) hud->UpdateRageMeter();
}

engine::Routine GMgr::DoubleAttackRoutine() {
  co_await engine::WaitForSeconds{kDoubleAttackDelay};
  if (SlotMgr* board = SlotMgr::Instance()) board->StartSpawningFromDoubleAttack();
}

// [SECTION] services and developer tools

bool GMgr::HasInternetConnection() const { return engine::Services::Network().IsReachable(); }

// Held at the ends of the balance, as the properties' own Increase is.
void GMgr::DebugAddMoney(int64_t amount) { Storage::SetCurrencyMain(SaturatingAdd(Storage::CurrencyMain(), amount)); }

void GMgr::DebugChangeStorageLevelTotal(int32_t level) { Storage::LevelTotal.Set(level); }

}  // namespace game
