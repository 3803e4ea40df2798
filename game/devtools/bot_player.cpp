#include "game/devtools/bot_player.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_rect.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/time.h"
#include "engine/services/services.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_rect.h"
#include "game/board/cube_spawner.h"
#include "game/board/cube_wrapper.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/economy/incremental_button.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/korvex_button.h"
#include "game/hud/menu_view.h"
#include "game/levels/base_obstacle.h"
#include "game/levels/level_loader.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_stone.h"
#include "game/persistence/storage.h"
#include "game/tutorial/tutorial.h"

namespace game {
namespace {

constexpr int kFinger = 0;
constexpr int kLeftButton = 0;

engine::Input& GameInput() { return engine::Runtime::Current().GetInput(); }

BotBoard SeeBoard(const SlotMgr& board) {
  const Level& level = LevelLoader::CurrentLevel;
  BotBoard seen{level.Width, level.Height, level.PlayerAllowedHeight,
                std::vector<BotBoard::Cell>(static_cast<size_t>(level.Width * level.Height))};
  for (const engine::Ref<Slot>& ref : board.Slots) {
    const Slot* slot = ref.Get();
    if (!slot || slot->X < 0 || slot->Y < 0 || slot->X >= level.Width || slot->Y >= level.Height) continue;
    const BaseObstacle* obstacle = slot->Obstacle.Get();
    const bool cube = slot->OccupyingPlayerCube || slot->OccupyingEnemyCube;
    BotBoard::Cell& cell = seen.Cells[static_cast<size_t>(slot->Y * level.Width + slot->X)];
    cell.Placeable = !cube && slot->Y < level.PlayerAllowedHeight && !(obstacle && obstacle->BlocksPlacement);
    cell.FillsRow = slot->OccupyingPlayerCube || dynamic_cast<const ObstacleStone*>(obstacle) ||
                    dynamic_cast<const ObstacleMerge*>(obstacle);
    if (const EnemyCube* enemy = slot->OccupyingEnemyCube.Get()) cell.EnemyLives = std::max(1, enemy->Life());
  }
  return seen;
}

// Where a person would put a finger to pick the group up: on the body of the cube that lands
// on the chosen slot.
glm::vec3 GrabPoint(const CubeWrapper& group) {
  for (const PlayerCube* cube : group.LiveCubes()) {
    if (cube->OffsetX != 0 || cube->OffsetY != 0) continue;
    if (const engine::MeshRenderer* body = cube->Renderer.Get()) return body->GetTransform().Position();
    return cube->GetTransform().Position();
  }
  return group.GetTransform().Position();
}

// The control's rectangle when it is there to be pressed: active and enabled.
const engine::UiRect* Pressable(const KorvexButton* button) {
  if (!button || !button->ButtonEnabled || !button->GetGameObject().ActiveInHierarchy()) return nullptr;
  return button->GetGameObject().GetComponent<engine::UiRect>();
}

// The menu's start control among the menu's buttons (the upgrades are buttons too).
constexpr const char* kPlayButtonName = "PlayButton";

bool IsUnder(const engine::Transform& child, const engine::Transform& parent) {
  for (const engine::Transform* t = &child; t; t = t->Parent())
    if (t == &parent) return true;
  return false;
}

}  // namespace

void BotPlayer::Awake() {
  GMgr::TurnFinishedEvent.Remove(this, &BotPlayer::OnTurnFinished);
  GMgr::TurnFinishedEvent.Add(this, &BotPlayer::OnTurnFinished);
  GMgr::OnLevelLoaded.Remove(this, &BotPlayer::OnLevelLoaded);
  GMgr::OnLevelLoaded.Add(this, &BotPlayer::OnLevelLoaded);
}

void BotPlayer::OnDestroy() {
  GMgr::TurnFinishedEvent.Remove(this, &BotPlayer::OnTurnFinished);
  GMgr::OnLevelLoaded.Remove(this, &BotPlayer::OnLevelLoaded);
}

void BotPlayer::OnTurnFinished() {
  ++tally_.TurnsPlayed;
  ++level_.Turns;
}

// A level that paid out is over: reported as the next one (or the same one again) loads.
void BotPlayer::OnLevelLoaded() {
  const float now = engine::Time::GameTime();
  if (paid_) {
    level_.DifficultyAfter = Storage::DifficultyLevel.Get();
    level_.Seconds = now - levelStart_;
    ++levelsEnded_;
    if (OnLevelEnded) OnLevelEnded(level_);
  }
  level_ = LevelReport{};
  level_.Level = Storage::LevelTotal.Get();
  level_.DifficultyBefore = Storage::DifficultyLevel.Get();
  // The wave manager was made with the scene, before the bot, so its handler of this same
  // load has run already and counted the level's cubes.
  if (const EnemyCubeMgr* enemies = EnemyCubeMgr::Instance()) level_.EnemyCubes = enemies->CubesOnLevel;
  levelStart_ = now;
  paid_ = false;
  endDialog_.Reset();
}

void BotPlayer::Update() {
  if (releasePending_) {
    Point(tapAt_, false, true);
    releasePending_ = false;
    return;
  }
  // A card or the menu is looked at only between drops, never with a group in hand; on the
  // menu it shops first, then presses PLAY.
  if ((phase_ == Phase::Watching || phase_ == Phase::Released) && (HandleDialogs() || ShopOnMenu() || HandleMenu()))
    return;
  switch (phase_) {
    case Phase::Watching:
      Watch();
      break;
    case Phase::Pressing:
      Point(from_, true, true);
      phase_ = Phase::Dragging;
      frames_ = 0;
      break;
    case Phase::Dragging:
      Drag();
      break;
    case Phase::Holding:
      if (++frames_ < kHoldFrames) {
        Point(to_, true, false);
        break;
      }
      Point(to_, false, true);
      ++tally_.Drops;
      phase_ = Phase::Released;
      frames_ = 0;
      break;
    case Phase::Released: {
      const CubeWrapper* group = group_.Get();
      if (!group || !group->IsDraggable) {
        phase_ = Phase::Watching;
        group_.Reset();
      } else if (++frames_ > kRetryFrames) {
        // The drop did not land: the group is back at rest. Look again, as a person would.
        ++tally_.FailedDrops;
        engine::Log::Warning("bot: the dropped group went back to its rest point; trying again");
        phase_ = Phase::Watching;
        frames_ = 0;
      }
      break;
    }
  }
}

// [SECTION] the cards and the menu

bool BotPlayer::HandleDialogs() {
  // An advert covers everything until it is over; it ends by itself.
  if (engine::Services::Publisher().IsAdvertShowing()) return true;
  const DialogMgr* dialogs = DialogMgr::Instance();
  BaseDialog* shown = dialogs ? dialogs->CurrentDialog() : nullptr;
  if (!shown) return false;
  if (auto* end = dynamic_cast<LevelCompletedDialog*>(shown)) {
    HandleEndDialog(*end);
  } else if (auto* card = dynamic_cast<NewFeatureDialog*>(shown)) {
    if (engine::GameObject* proceed = card->continueButton.Get())
      if (const engine::UiRect* control = Pressable(proceed->GetComponent<KorvexButton>())) TapWhenReady(*control);
  }
  return true;
}

void BotPlayer::MeetEndDialog(LevelCompletedDialog& dialog) {
  endDialog_ = &dialog;
  level_.Won = dialog.levelCompleted;
  level_.CoinsEarned = dialog.currencyEarnedThisRun;
  // A lost level is revived at most once; whether at all, the seed decides.
  reviveChosen_ = !dialog.levelCompleted && level_.Revives == 0 && random_() % 2 == 0;
  revivePressed_ = false;
  reviveCounted_ = false;
}

void BotPlayer::HandleEndDialog(LevelCompletedDialog& dialog) {
  if (endDialog_ != &dialog) MeetEndDialog(dialog);
  if (dialog.EarningsPhaseOver()) {
    if (const std::optional<int64_t> paid = dialog.PaidReward()) {
      level_.CoinsPaid = *paid;
      paid_ = true;
    } else if (!reviveCounted_) {
      ++level_.Revives;
      reviveCounted_ = true;
    }
    return;
  }
  if (dialog.levelCompleted) {
    if (const engine::UiRect* claim = Pressable(dialog.MainButton.Get())) TapWhenReady(*claim);
    return;
  }
  if (!reviveChosen_) return;  // the countdown runs out by itself
  if (!revivePressed_) {
    if (const engine::UiRect* revive = Pressable(dialog.reviveButton.Get()))
      revivePressed_ = TapWhenReady(*revive);
    return;
  }
  // Still here after the press: no advert came, and the countdown has stopped. Decline.
  if (const engine::UiRect* decline = Pressable(dialog.noThanksButton.Get())) TapWhenReady(*decline);
}

bool BotPlayer::HandleMenu() {
  const MenuView* menu = engine::FindObjectOfType<MenuView>();
  const engine::GameObject* panel = menu ? menu->menuPanel.Get() : nullptr;
  if (!panel || !panel->ActiveInHierarchy() || menu->IsStartPending()) return false;
  for (const KorvexButton* button : panel->GetComponentsInChildren<KorvexButton>()) {
    if (button->GetGameObject().Name() != kPlayButtonName) continue;
    if (const engine::UiRect* play = Pressable(button)) {
      TapWhenReady(*play);
      return true;
    }
  }
  return false;
}

bool BotPlayer::TapWhenReady(const engine::UiRect& control) {
  if (looking_ != &control) {
    looking_ = &control;
    lookFrames_ = 0;
    lookWait_ = ThinkFrames();
    return false;
  }
  if (++lookFrames_ < lookWait_) return false;
  const glm::vec2 at = control.ScreenPivot();
  const engine::UiGraphic* hit = engine::UiHit(at);
  if (!hit || !IsUnder(hit->GetTransform(), control.GetTransform())) return false;
  Tap(at);
  // Still there a while later: pressed again.
  lookFrames_ = lookWait_ - kPressAgainFrames;
  return true;
}

void BotPlayer::Tap(glm::vec2 screen) {
  Point(screen, true, true);
  tapAt_ = screen;
  releasePending_ = true;
}

int BotPlayer::ThinkFrames() { return kLookFrames + static_cast<int>(random_() % kThinkFramesMax); }

// [SECTION] the board

void BotPlayer::Watch() {
  const CubeSpawner* spawner = CubeSpawner::Instance();
  CubeWrapper* group = spawner ? spawner->CurrentCube.Get() : nullptr;
  if (!group || !group->IsDraggable || GMgr::Instance() == nullptr || GMgr::Instance()->LevelEnded) {
    group_.Reset();
    return;
  }
  if (group_ != group) {
    group_ = group;
    frames_ = 0;
    waitFrames_ = ThinkFrames();
    return;
  }
  if (++frames_ >= waitFrames_ && PlanDrop(*group)) phase_ = Phase::Pressing;
}

bool BotPlayer::PlanDrop(CubeWrapper& group) {
  const SlotMgr* board = SlotMgr::Instance();
  const engine::Camera* camera = engine::Camera::Main();
  if (!board || !camera) return false;
  const Slot* target = TutorialTarget(group);
  if (!target) {
    const std::optional<BotChoice> choice = BotPlan::Choose(SeeBoard(*board), group.Shape(), random_);
    if (!choice) return false;  // nowhere to go: the game itself ends such a level
    target = SlotMgr::GetSlot(choice->Anchor.x, choice->Anchor.y);
  }
  if (!target || !group.CanPlaceCube(target)) return false;
  from_ = glm::vec2(camera->WorldToScreenPoint(GrabPoint(group)));
  to_ = glm::vec2(camera->WorldToScreenPoint(target->GetTransform().Position()));
  dragFrames_ = kDragFramesMin + static_cast<int>(random_() % (kDragFramesMax - kDragFramesMin + 1));
  return true;
}

void BotPlayer::Drag() {
  ++frames_;
  const float t = glm::clamp(static_cast<float>(frames_) / static_cast<float>(dragFrames_), 0.0f, 1.0f);
  // A hand speeds up and slows down again.
  const float eased = t * t * (3.0f - 2.0f * t);
  Point(glm::mix(from_, to_, eased), true, false);
  if (frames_ < dragFrames_) return;
  phase_ = Phase::Holding;
  frames_ = 0;
}

bool BotPlayer::UsesTouch() const {
  const engine::PlatformKind platform = GameInput().Platform();
  return platform == engine::PlatformKind::Android || platform == engine::PlatformKind::Apple;
}

void BotPlayer::Point(glm::vec2 screen, bool down, bool changed) {
  engine::Input& input = GameInput();
  if (UsesTouch()) {
    const engine::TouchPhase phase =
        !changed ? engine::TouchPhase::Moved : down ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
    input.InjectTouch(kFinger, phase, screen);
    return;
  }
  input.InjectMouseMove(screen);
  if (changed) input.InjectMouseButton(kLeftButton, down);
}

// [SECTION] the tutorial and the start menu

const Slot* BotPlayer::TutorialTarget(const CubeWrapper& group) const {
  const Tutorial* tutorial = Tutorial::Instance();
  const Slot* target = tutorial ? tutorial->CurrentTarget() : nullptr;
  return target && group.CanPlaceCube(target) ? target : nullptr;
}

void BotPlayer::Start() {
  // The scene is built by now; its menu and buttons stay for the scene's life.
  menu_ = engine::FindObjectOfType<MenuView>(true);
  for (IncrementalButton* button : engine::FindObjectsOfType<IncrementalButton>(true)) upgrades_.emplace_back(button);
}

bool BotPlayer::ShopOnMenu() {
  const MenuView* menu = menu_.Get();
  const engine::GameObject* panel = menu ? menu->menuPanel.Get() : nullptr;
  const bool menuShown = panel && panel->ActiveInHierarchy();
  const DialogMgr* dialogs = DialogMgr::Instance();
  if (!menuShown || menu->IsStartPending() || (dialogs && dialogs->AreThereActiveDialogs())) {
    // Off the menu: what this visit bought goes to the level it starts, and the next visit
    // shops again.
    if (shopped_) level_.CoinsSpent += std::max<int64_t>(0, balanceBeforeShopping_ - Storage::CurrencyMain());
    menuFrames_ = 0;
    shopped_ = false;
    return false;
  }
  if (shopFingerDown_) {
    Point(from_, false, true);
    shopFingerDown_ = false;
    return true;
  }
  if (shopped_) return false;
  if (++menuFrames_ < kMenuLookFrames) return true;
  shopped_ = true;
  balanceBeforeShopping_ = Storage::CurrencyMain();
  const IncrementalButton* button = ButtonToBuy();
  const engine::UiRect* rect = button ? button->GetGameObject().GetComponent<engine::UiRect>() : nullptr;
  if (!rect) return false;
  from_ = rect->ScreenPivot();
  Point(from_, true, true);
  shopFingerDown_ = true;
  return true;
}

const IncrementalButton* BotPlayer::ButtonToBuy() const {
  const IncrementalButtonType first =
      powerFirst_ ? IncrementalButtonType::PowerIncremental : IncrementalButtonType::MoneyMultiplier;
  const IncrementalButton* other = nullptr;
  for (const engine::Ref<IncrementalButton>& ref : upgrades_) {
    const IncrementalButton* button = ref.Get();
    if (!button || button->IsAdButton || !button->CanBuyUpgrade()) continue;
    if (button->buttonType == first) return button;
    other = button;
  }
  return other;
}

}  // namespace game
