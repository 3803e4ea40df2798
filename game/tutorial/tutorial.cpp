#include "game/tutorial/tutorial.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"
#include "game/board/cube_spawner.h"
#include "game/board/cube_wrapper.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/destroy_the_cubes_text.h"
#include "game/hud/menu_view.h"
#include "game/hud/screen_text_animation.h"
#include "game/persistence/storage.h"
#include "game/tutorial/custom_tutorial_hand.h"

namespace game {

void Tutorial::Awake() {
  SceneSingleton<Tutorial>::Awake();
  GMgr::AfterLevelLoad.Remove(this, &Tutorial::CheckTutorial);
  GMgr::AfterLevelLoad.Add(this, &Tutorial::CheckTutorial);
}

void Tutorial::OnDestroy() {
  GMgr::AfterLevelLoad.Remove(this, &Tutorial::CheckTutorial);
  GMgr::TurnFinishedEvent.Remove(this, &Tutorial::Initialize);
}

// [SECTION] the steps

void Tutorial::CheckTutorial() {
  if (!Storage::TutorialEnabled.Get()) return;
  for (size_t step = 0; step < kSteps; ++step) {
    Slots[step] = SlotMgr::GetSlot(kTargetColumns[step], kTargetRow);
    engine::GameObject* ghost = TransparentCubes[step].Get();
    if (const Slot* slot = Slots[step].Get(); slot && ghost) ghost->GetTransform().SetPosition(slot->GetTransform().Position());
  }
  // A turn cut short by the level load never calls its step's end.
  GMgr::TurnFinishedEvent.Remove(this, &Tutorial::Initialize);
  if (_tutorialState >= kSteps) {
    // The last placement was made, but its turn never finished: nothing is left to teach.
    Initialize();
    return;
  }
  const auto step = static_cast<size_t>(_tutorialState);
  game::CubeSpawner* spawner = CubeSpawner.Get();
  if (!Slots[step]) {
    // A first level narrower than five columns: a step with no target would refuse every drop.
    engine::Log::Error("Tutorial: the level has no slot at column {} of row {}; no tutorial on it",
                       kTargetColumns[step], kTargetRow);
    if (spawner) spawner->TutorialCubes.clear();
    return;
  }
  // The step's cube is handed over first, so that the start offers it straight away.
  if (spawner) spawner->TutorialCubes.assign(1, CubeTemplates[step]);
  if (MenuView* menu = _menuView.Get()) menu->StartGame();
  Initialize();
}

void Tutorial::Initialize() {
  GMgr::TurnFinishedEvent.Remove(this, &Tutorial::Initialize);
  HideHand();
  HideGhostCubes();
  if (_tutorialState >= kSteps) {
    Storage::TutorialEnabled.Set(false);
    if (game::CubeSpawner* spawner = CubeSpawner.Get()) spawner->TutorialCubes.clear();
    return;
  }
  OfferStepCube();
  ShowStep();
}

void Tutorial::OfferStepCube() {
  game::CubeSpawner* spawner = CubeSpawner.Get();
  if (!spawner) return;
  const std::string& cube = CubeTemplates[static_cast<size_t>(_tutorialState)];
  spawner->TutorialCubes.assign(1, cube);
  // Before the publisher's gate lets the level start there is no offer yet: the start makes it.
  if (const MenuView* menu = _menuView.Get(); menu && menu->IsStartPending()) return;
  const CubeWrapper* offered = spawner->CurrentCube.Get();
  if (offered && offered->IsDraggable && spawner->CurrentCubeTemplate() == cube) return;
  spawner->SpawnCube();
}

void Tutorial::ShowStep() {
  const auto step = static_cast<size_t>(_tutorialState);
  engine::GameObject* ghost = TransparentCubes[step].Get();
  if (ghost) ghost->SetActive(true);
  CustomTutorialHand* hand = Hand.Get();
  const game::CubeSpawner* spawner = CubeSpawner.Get();
  const engine::Transform* rest = spawner ? spawner->RestPoint.Get() : nullptr;
  const Slot* target = Slots[step].Get();
  if (!hand || !rest || !target) return;
  hand->GetGameObject().SetActive(true);
  hand->StartAnimation(rest->Position(), target->GetTransform().Position());
}

bool Tutorial::OnCubePlaced(Slot& slot) {
  if (!IsStepRunning()) return true;
  const auto step = static_cast<size_t>(_tutorialState);
  if (&slot != Slots[step].Get()) {
    ScreenTextAnimation::Animate("Place the cube in the highlighted area", 0.5f, 0.5f);
    return false;
  }
  ++_tutorialState;
  GMgr::TurnFinishedEvent.Remove(this, &Tutorial::Initialize);
  GMgr::TurnFinishedEvent.Add(this, &Tutorial::Initialize);
  HideHand();
  // The placed cube stands where its ghost was.
  if (engine::GameObject* ghost = TransparentCubes[step].Get()) ghost->SetActive(false);
  game::CubeSpawner* spawner = CubeSpawner.Get();
  if (_tutorialState < kSteps) {
    // The turn's end offers the next step's cube.
    if (spawner) spawner->TutorialCubes.assign(1, CubeTemplates[static_cast<size_t>(_tutorialState)]);
    return true;
  }
  // The last step: the normal offer from the turn's end on, and the banner a little later.
  HideGhostCubes();
  if (spawner) spawner->TutorialCubes.clear();
  if (game::DestroyTheCubesText* banner = DestroyTheCubesText.Get()) banner->StartAnimation();
  return true;
}

// [SECTION] what it shows

void Tutorial::HideHand() {
  CustomTutorialHand* hand = Hand.Get();
  if (!hand) return;
  if (engine::UiImage* icon = hand->HandIcon.Get()) icon->SetEnabled(false);
  hand->GetGameObject().SetActive(false);
}

void Tutorial::HideGhostCubes() {
  for (const engine::Ref<engine::GameObject>& ghost : TransparentCubes)
    if (engine::GameObject* object = ghost.Get()) object->SetActive(false);
}

bool Tutorial::IsStepRunning() const {
  return Storage::TutorialEnabled.Get() && _tutorialState < kSteps && Slots[static_cast<size_t>(_tutorialState)];
}

Slot* Tutorial::CurrentTarget() const {
  return IsStepRunning() ? Slots[static_cast<size_t>(_tutorialState)].Get() : nullptr;
}

}  // namespace game
