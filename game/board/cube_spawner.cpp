/*
 * Keeps one cube group on offer for the running level. A level start clears the draw state, makes
 * the first offer and hooks the spawn to the end of each turn, so every finished turn replaces the
 * group. Each spawn picks a template in a fixed order: a pending bonus first, then outside the
 * tutorial a rare shape, then the normal draw, which tests the drawn shape against the board's
 * slots. CurrentCube carries the result between these steps, and null there means that nothing has
 * been made yet.
 */
#include "game/board/cube_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/tweens.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"
#include "game/persistence/storage.h"

namespace game {

void CubeSpawner::Awake() {
  SceneSingleton<CubeSpawner>::Awake();
  // Removing before adding keeps a single subscription even if Awake runs again; a double one
  // would spawn twice per level start.
  GMgr::GameStarted.Remove(this, &CubeSpawner::LoadLevel);
  GMgr::GameStarted.Add(this, &CubeSpawner::LoadLevel);
  GMgr::OnLevelEnded.Remove(this, &CubeSpawner::OnLevelEnd);
  GMgr::OnLevelEnded.Add(this, &CubeSpawner::OnLevelEnd);
}

void CubeSpawner::OnDestroy() {
  GMgr::GameStarted.Remove(this, &CubeSpawner::LoadLevel);
  GMgr::OnLevelEnded.Remove(this, &CubeSpawner::OnLevelEnd);
  GMgr::TurnFinishedEvent.Remove(this, &CubeSpawner::SpawnCube);
}

void CubeSpawner::LoadLevel() {
  isBonusActivated = false;
  // -1 equals no list index, so the level's first draw is never taken for a repeat.
  _lastCubeIndex = -1;
  SpawnCube();
  // Subscribed only now, and once, so that it runs after the enemy waves have moved.
  GMgr::TurnFinishedEvent.Remove(this, &CubeSpawner::SpawnCube);
  GMgr::TurnFinishedEvent.Add(this, &CubeSpawner::SpawnCube);
}

void CubeSpawner::OnLevelEnd() {}

// Leaves its result in CurrentCube as well, null on failure, which SpawnCube reads afterwards.
// Without a rest point the group appears at the world origin.
CubeWrapper* CubeSpawner::MakeAtRestPoint(const std::string& cubeTemplate) {
  const engine::Transform* rest = RestPoint.Get();
  const glm::vec3 position = rest ? rest->Position() : glm::vec3(0.0f);
  engine::GameObject* object = engine::Instantiate(cubeTemplate, position);
  CubeWrapper* wrapper = object ? object->GetComponent<CubeWrapper>() : nullptr;
  if (object && !wrapper) {
    engine::Log::Error("SpawnCube: template \"{}\" makes no cube group", cubeTemplate);
    engine::Destroy(*object);
  }
  CurrentCube = wrapper;
  return wrapper;
}

void CubeSpawner::SpawnCube() {
  if (CubeWrapper* previous = CurrentCube.Get()) engine::Destroy(previous->GetGameObject());
  // Must be cleared before the draw: the test further down takes a set CurrentCube to mean that a
  // rare group was made.
  CurrentCube.Reset();

  int32_t value = engine::Random::Range(kMinValue, kMaxValueExclusive);
  if (isBonusActivated) {
    MakeAtRestPoint(BonusCubeTemplate);
    VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 1.0f);
    // Used up by this one offer, so the next turn goes back to the normal draw.
    isBonusActivated = false;
    value = kBonusValue;
  } else {
    if (!IsTutorialStep()) {
      const std::string rare = GetRandomLowChanceCube();
      if (!rare.empty()) MakeAtRestPoint(rare);
    }
    // Also catches a rare template that produced no group, since CurrentCube is then still null.
    if (!CurrentCube) MakeAtRestPoint(GetRandomCube());
    VibrationMgr::VibrateThrottle(VibrationThrottleType::CubeAction, 0.4f);
  }

  CubeWrapper* offered = CurrentCube.Get();
  if (offered) {
    offered->Initialize(value);
    engine::Transform& transform = offered->GetTransform();
    // Tweens still running on the group are killed first, or they could write over the zero scale
    // that the show tween starts from.
    engine::Tweens::Kill(transform, true);
    transform.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform, CubeWrapper::kRestScale, kShowSeconds).SetEase(engine::Ease::OutBack);
    offered->IsDraggable = true;
  }

  const SlotMgr* board = SlotMgr::Instance();
  // Asked after every offer, even one that failed to produce a group.
  if (board && board->IsBoardFull()) {
    if (GMgr* manager = GMgr::Instance()) manager->EndLevel(false);
  }
}

std::string CubeSpawner::GetRandomLowChanceCube() const {
  if (LevelLoader::CurrentLevel.Width <= kNarrowBoardWidth) return {};
  // The upper bound is exclusive, so 0 comes up once in 100 draws.
  if (engine::Random::Range(0, kRareChanceOutOf) != 0) return {};
  if (LowChanceCubeTemplates.empty()) return {};
  const auto index = engine::Random::Range(0, static_cast<int32_t>(LowChanceCubeTemplates.size()));
  const std::string& shape = LowChanceCubeTemplates[static_cast<size_t>(index)];
  return IsPlaceAvailable(shape) ? shape : std::string();
}

bool CubeSpawner::IsTutorialStep() const {
  return Storage::TutorialEnabled.Get() && !TutorialCubes.empty();
}

std::string CubeSpawner::GetRandomCube() {
  // A tutorial step offers exactly what it prescribes: no fit check, no repeat rule.
  if (IsTutorialStep())
    return TutorialCubes[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(TutorialCubes.size())))];

  const SlotMgr* board = SlotMgr::Instance();
  const int32_t freePlaces = board ? board->GetAvailablePlaceCount() : 0;
  // Small shapes go in first, so index 0 stays the fallback however many copies of the large ones
  // follow. With 22 free places the thresholds 15 and 20 are met and the large list is added
  // twice.
  AvailableCubes = SmallCubesTemplates;
  if (LevelLoader::CurrentLevel.Width > kNarrowBoardWidth) {
    for (const int32_t threshold : kLargeShapeThresholds)
      if (freePlaces >= threshold) AvailableCubes.insert(AvailableCubes.end(), LargeCubeTemplates.begin(), LargeCubeTemplates.end());
  }
  if (AvailableCubes.empty()) {
    engine::Log::Error("SpawnCube: no cube templates to offer");
    return {};
  }

  const auto count = static_cast<int32_t>(AvailableCubes.size());
  int32_t index = engine::Random::Range(0, count);
  // A single redraw makes repeats rarer without ruling them out: with 5 entries the chance at this
  // step falls from 1 in 5 to 1 in 25.
  if (index == _lastCubeIndex) index = engine::Random::Range(0, count);
  // The fallback shape is the easiest; with room on the board it gets a second chance to be
  // something more interesting.
  if (index == 0 && freePlaces >= kRedrawFallbackFrom) index = engine::Random::Range(0, count);
  const std::string& drawn = AvailableCubes[static_cast<size_t>(index)];
  // The fallback is returned without a fit check of its own, so an offer is made even when the
  // drawn shape fits nowhere.
  const int32_t result = IsPlaceAvailable(drawn) && !DebugForceBadCubes ? index : 0;
  _lastCubeIndex = result;
  return AvailableCubes[static_cast<size_t>(result)];
}

// The returned pointer stays valid as more shapes are cached, because map insertions don't move
// existing entries. Failures aren't cached, so a bad template is tried again on each call.
const std::vector<glm::ivec2>* CubeSpawner::ShapeOf(const std::string& cubeTemplate) const {
  if (auto found = shapes_.find(cubeTemplate); found != shapes_.end()) return &found->second;
  engine::GameObject* copy = engine::Instantiate(cubeTemplate);
  if (!copy) return nullptr;
  // Switched off at once, so the copy never shows before it goes at the end of the frame.
  copy->SetActive(false);
  const CubeWrapper* wrapper = copy->GetComponent<CubeWrapper>();
  std::vector<glm::ivec2> offsets = wrapper ? wrapper->Shape() : std::vector<glm::ivec2>{};
  engine::Destroy(*copy);
  if (!wrapper) {
    engine::Log::Error("IsPlaceAvailable: template \"{}\" makes no cube group", cubeTemplate);
    return nullptr;
  }
  return &shapes_.emplace(cubeTemplate, std::move(offsets)).first->second;
}

bool CubeSpawner::IsPlaceAvailable(const std::string& cubeTemplate) const {
  const SlotMgr* board = SlotMgr::Instance();
  const std::vector<glm::ivec2>* shape = ShapeOf(cubeTemplate);
  if (!board || !shape) return false;
  return std::any_of(board->Slots.begin(), board->Slots.end(),
                     [shape](const engine::Ref<Slot>& slot) { return CubeWrapper::CanPlaceShape(*shape, slot.Get()); });
}

// Only sets the flag; the group on offer stays until the next SpawnCube, and a level start before
// that drops the bonus.
void CubeSpawner::ForceBonusCube() {
  if (const SlotMgr* board = SlotMgr::Instance(); board && board->IsAnyPlayerRowEmpty()) isBonusActivated = true;
}

void CubeSpawner::DeleteCube() {
  if (CubeWrapper* cube = CurrentCube.Get()) engine::Destroy(cube->GetGameObject());
}

}  // namespace game
