#pragma once
// TurnDriver plays the real game scene on an authored board the test draws, with a finger (the
// mouse, or a touch when the test pretends to be a phone) that acts only through the engine's
// input and the main camera: screen points are worked out from world points with the camera,
// and every pick-up, drag and drop goes through the game's own ray tests. MainSceneTest runs
// it headless; the offscreen rendering tests run it on the real renderer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/null_audio_output.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "game/board/cube_spawner.h"
#include "game/board/cube_wrapper.h"
#include "game/board/player_cube.h"
#include "game/board/shapes_file.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/hud/quick_start.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/levels_data.h"
#include "game/persistence/storage.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/game_services_fixture.h"

namespace test {

// Plays the game scene on a Runtime of any backend: the board, the offer, and the finger.
class TurnDriver {
 public:
  explicit TurnDriver(engine::Runtime& runtime) : runtime_(runtime) {}

  // Opens the game scene on the given board (top row first, merge row last) and starts the
  // level as the start button does; returns once the first group is on offer and at rest.
  // `tune` sets the level's other fields (obstacle counts, ...).
  void PlayBoard(const std::vector<std::string>& rowsTopFirst, int playerAllowedHeight,
                 const std::function<void(game::Level&)>& tune = {}) {
    game::Level level;
    level.SetLayout(rowsTopFirst);
    level.PlayerAllowedHeight = playerAllowedHeight;
    if (tune) tune(level);
    ASSERT_TRUE(runtime_.GetScenes().LoadSceneNow(game::kMainSceneName, runtime_.GetWorld()));
    auto levels = std::make_shared<game::LevelsData>();
    levels->LoadLevels({level});
    game::LevelLoader::Instance()->LevelsData = levels;
    engine::NewObject("QuickStart").AddComponent<game::QuickStart>();
    ASSERT_TRUE(runtime_.RunUntil([] { return Spawner().CurrentCube.Get() != nullptr; }, 3.0));
    runtime_.RunFor(0.6);
  }

  static game::CubeSpawner& Spawner() { return *game::CubeSpawner::Instance(); }
  static game::SlotMgr& Board() { return *game::SlotMgr::Instance(); }
  static game::Slot& SlotAt(int x, int y) { return *game::SlotMgr::GetSlot(x, y); }
  static game::PlayerCube& MergeCube(int column) {
    return *game::LevelLoader::Instance()->MergeCubes[static_cast<size_t>(column)]->PlayerCube.Get();
  }

  // Replaces the offer with the named shape (Single, PairUp, ...), every cube showing `value`.
  game::CubeWrapper& Offer(const std::string& shape, int value) {
    game::CubeSpawner& spawner = Spawner();
    spawner.SmallCubesTemplates = {game::CubeShape{shape, {}}.TemplateName()};
    spawner.LargeCubeTemplates.clear();
    spawner.LowChanceCubeTemplates.clear();
    spawner.SpawnCube();
    game::CubeWrapper& group = *spawner.CurrentCube.Get();
    group.Initialize(value);
    runtime_.RunFor(0.6);
    return group;
  }

  // A cube of the player's standing on the board already, as an earlier turn left it.
  game::PlayerCube& PutCube(int x, int y, int value) {
    game::Slot& slot = SlotAt(x, y);
    engine::GameObject* object = engine::Instantiate(game::BoardTemplates::kPlayerCube, slot.GetTransform().Position());
    game::PlayerCube& cube = *object->GetComponent<game::PlayerCube>();
    cube.Initialize(value, false);
    cube.PlaceCube(slot);
    return cube;
  }

  // [SECTION] the finger
  static glm::vec2 ScreenPoint(glm::vec3 world) {
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Where the offered group shows on screen: the middle of its first cube's body. Asked
  // without making a list, so that a turn played through the finger can be counted for
  // allocations from its first press.
  static glm::vec2 OfferPoint() {
    for (const engine::Ref<game::PlayerCube>& cube : Spawner().CurrentCube->Cubes)
      if (cube) return ScreenPoint(cube->Renderer->GetTransform().Position());
    ADD_FAILURE() << "the offered group has no cube";
    return glm::vec2(0.0f);
  }
  static glm::vec2 SlotPoint(int x, int y) { return ScreenPoint(SlotAt(x, y).GetTransform().Position()); }

  engine::Input& Input() { return runtime_.GetInput(); }
  // From now on the finger is a touch on a phone rather than the mouse.
  void UsePhone() {
    Input().SetPlatform(engine::PlatformKind::Android);
    phone_ = true;
  }
  // One frame with the finger put down at `at`, moved to `at`, or lifted where it is.
  void Press(glm::vec2 at) {
    last_ = at;
    if (phone_) {
      Input().InjectTouch(0, engine::TouchPhase::Began, at);
    } else {
      Input().InjectMouseMove(at);
      Input().InjectMouseButton(0, true);
    }
    runtime_.RunFrames(1);
  }
  void MoveTo(glm::vec2 at) {
    last_ = at;
    if (phone_) Input().InjectTouch(0, engine::TouchPhase::Moved, at);
    else Input().InjectMouseMove(at);
    runtime_.RunFrames(1);
  }
  void Release() {
    if (phone_) Input().InjectTouch(0, engine::TouchPhase::Ended, last_);
    else Input().InjectMouseButton(0, false);
    runtime_.RunFrames(1);
  }
  // Picks the offer up and carries it over `frames` frames to the slot, finger still down.
  void DragOfferTo(int x, int y, int frames = 6) {
    const glm::vec2 from = OfferPoint();
    const glm::vec2 to = SlotPoint(x, y);
    Press(from);
    for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
    // Settled on the slot: the highlight is worked out on the frame after the snap.
    MoveTo(to);
  }
  // The whole gesture; the placement happens in the release frame.
  void DropOfferOn(int x, int y) {
    DragOfferTo(x, y);
    Release();
  }


 private:
  engine::Runtime& runtime_;
  bool phone_ = false;
  glm::vec2 last_{0.0f};
};

class MainSceneTest : public GameServicesTest, public TurnDriver {
 protected:
  MainSceneTest() : TurnDriver(runtime) {
    // The tutorial would hand the offer its own cubes; these boards are played after it.
    game::Storage::TutorialEnabled.Set(false);
    engine::AudioClipRegistry clips;
    clips.Add({"Sounds/FX/SPLASH", {}, 0.3f});
    clips.Add({"Sounds/FX/MERGE", {}, 0.5f});
    auto output = std::make_unique<engine::NullAudioOutput>(std::move(clips));
    audio = output.get();
    runtime.SetAudio(std::move(output));
    runtime.GetWorld().DestroyAll();
    runtime.RunFrames(1);
    game::RegisterGameScenes(runtime);
  }

  engine::NullAudioOutput* audio = nullptr;
};

}  // namespace test
