#pragma once
// TurnTest: the real game scene on a board the test draws, with sound effects that are counted
// rather than recorded (a count allocates nothing, so a turn can be measured for allocations
// with its sounds on), and helpers to set the cubes up, start a turn and watch it end.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/runtime/scene_api.h"
#include "engine/core/transform.h"
#include "engine/runtime/time.h"
#include "game/board/player_cube.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/levels_data.h"
#include "game/pools/game_pool.h"
#include "game/persistence/storage.h"
#include "game/pools/pool_names.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/game_scenes.h"
#include "game/units/unit.h"
#include "game/units/units_mgr.h"
#include "tests/game/game_services_fixture.h"

namespace test {

// Plays nothing; remembers which clip each effect was, in a list reserved up front.
class CountingAudioOutput final : public engine::AudioOutput {
 public:
  explicit CountingAudioOutput(engine::AudioClipRegistry clips) : AudioOutput(std::move(clips)) {
    plays_.reserve(4096);
  }

  size_t Plays(std::string_view clipName) const {
    return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(),
                                             [&](const engine::AudioClip* clip) { return clip->Name == clipName; }));
  }

 protected:
  void StartEffect(const engine::AudioClip& clip, float, float) override { plays_.push_back(&clip); }
  bool StartMusic(const engine::AudioClip&, bool) override { return true; }
  void HaltMusic() override {}
  void ApplyMusicVolume(float) override {}
  void ApplyPause(bool) override {}
  bool MusicPlaying() const override { return false; }

 private:
  std::vector<const engine::AudioClip*> plays_;
};

class TurnTest : public GameServicesTest {
 protected:
  static constexpr const char* kSplash = "Sounds/FX/SPLASH";
  static constexpr const char* kBoxDestroy = "Sounds/FX/BoxDestroy";
  static constexpr float kFrame = 1.0f / 60.0f;

  TurnTest() {
    // The first-level tutorial would start the level and offer its own cubes; these turns
    // are played after it.
    game::Storage::TutorialEnabled.Set(false);
    engine::AudioClipRegistry clips;
    for (const char* name : {kSplash, kBoxDestroy, "Sounds/FX/MERGE", "Sounds/FX/BLOCK_DESTROY"})
      clips.Add({name, {}, 0.3f});
    auto output = std::make_unique<CountingAudioOutput>(std::move(clips));
    audio = output.get();
    runtime.SetAudio(std::move(output));
    game::RegisterGameScenes(runtime);
  }

  // Opens the game scene on a board drawn as it reads on screen, top row first and the merge
  // row last; every level number plays this board. Returns once the level has loaded.
  void LoadBoard(const std::vector<std::string>& rowsTopFirst, int playerAllowedHeight = 5, int boxCount = 0) {
    ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
    // These turns are about the player's side: no enemy waves unless a test asks for them.
    if (!withEnemies)
      if (game::EnemyCubeMgr* waves = game::EnemyCubeMgr::Instance()) engine::Destroy(waves->GetGameObject());
    game::Level level;
    level.SetLayout(rowsTopFirst);
    level.PlayerAllowedHeight = playerAllowedHeight;
    level.BoxObstacleCount = boxCount;
    auto levels = std::make_shared<game::LevelsData>();
    levels->LoadLevels(std::vector<game::Level>(10, level));
    game::LevelLoader::Instance()->LevelsData = levels;
    ASSERT_TRUE(runtime.RunUntil(
        [] {
          const game::GMgr* manager = game::GMgr::Instance();
          return manager && !manager->LevelEnded && !game::LevelLoader::Instance()->MergeCubes.empty();
        },
        3.0));
    // The loading routine publishes the bonus flag at the end of the loading frame; obstacles
    // grow in over their first second.
    runtime.RunFor(1.1);
  }

  void SetMergeValues(const std::vector<int>& values) {
    const auto& merges = game::LevelLoader::Instance()->MergeCubes;
    for (size_t i = 0; i < values.size() && i < merges.size(); ++i) merges[i]->PlayerCube->Initialize(values[i], false);
  }

  game::PlayerCube& PlaceCube(int x, int y, int value) {
    game::Slot& slot = *game::SlotMgr::GetSlot(x, y);
    engine::GameObject* object = engine::Instantiate(game::BoardTemplates::kPlayerCube, slot.GetTransform().Position());
    game::PlayerCube& cube = *object->GetComponent<game::PlayerCube>();
    cube.Initialize(value, false);
    cube.PlaceCube(slot);
    return cube;
  }

  // What a placement that merges nothing does: the turn starts at once.
  void StartTurn() {
    turnStartedAt = engine::Time::GameTime();
    game::GMgr::TurnStartedEvent.Invoke();
  }

  void WatchTurnEnds() {
    game::GMgr::TurnFinishedEvent.Add(static_cast<const engine::Object*>(nullptr), "turn test",
                                      [this] { turnEndTimes.push_back(engine::Time::GameTime()); });
  }

  // Runs frame by frame until the living units are back to none (after at least one was out),
  // and answers the game time of the frame in which the last one went; negative on a timeout.
  // eachFrame, when given, looks at the scene after every frame.
  float RunUntilLastUnitGone(double limitSeconds, const std::function<void()>& eachFrame = {}) {
    bool seen = false;
    for (int frame = 0; frame < static_cast<int>(limitSeconds * 60.0); ++frame) {
      runtime.RunFrames(1);
      if (eachFrame) eachFrame();
      peakUnits = std::max(peakUnits, game::UnitsMgr::ExistingUnits);
      seen = seen || game::UnitsMgr::ExistingUnits > 0;
      if (seen && game::UnitsMgr::ExistingUnits == 0) return engine::Time::GameTime();
    }
    return -1.0f;
  }

  static const game::ObjectPool& Pool() { return *game::GamePool::Instance()->Pool(); }

  // The units out of the pool now.
  static std::vector<game::Unit*> UnitsOut() {
    std::vector<game::Unit*> out;
    for (const game::PoolObject& copy : Pool().Copies(game::PoolNames::Unit))
      if (!copy.ready) out.push_back(copy.gob->GetComponent<game::Unit>());
    return out;
  }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.Lines())
      if (line.Level == engine::LogLevel::Error) errors.push_back(line.Text);
    return errors;
  }

  CountingAudioOutput* audio = nullptr;
  // Set before LoadBoard to keep the level's enemy waves.
  bool withEnemies = false;
  float turnStartedAt = 0.0f;
  std::vector<float> turnEndTimes;
  int peakUnits = 0;
};

}  // namespace test
