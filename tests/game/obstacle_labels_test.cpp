// The obstacles' labels: a plus cube's worth by level number, a wooden box's health from the
// power upgrade shared among the level's boxes, the multiplier's factor, the grow-in they show
// up with, and all of them on an authored board of the real game scene.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/world_text.h"
#include "game/board/slot.h"
#include "game/board/slot_mgr.h"
#include "game/levels/level.h"
#include "game/levels/levels_data.h"
#include "game/levels/obstacle_box.h"
#include "game/levels/obstacle_merge.h"
#include "game/levels/obstacle_multiplier.h"
#include "game/persistence/storage.h"
#include "game/scenes/board_templates.h"
#include "game/scenes/game_scenes.h"
#include "game/util/const.h"
#include "game/util/scriptable_references.h"
#include "tests/game/game_services_fixture.h"

namespace {

using engine::GameObject;
using engine::NewObject;
using game::BoardTemplates;
using game::LevelLoader;
using game::ObstacleBox;
using game::ObstacleMerge;
using game::ObstacleMultiplier;
using game::SlotMgr;
using game::Storage;

// Builds a small world with a slot manager, a level loader and the board templates, but no scene.
// A test sets the storage values it needs, puts a level into the shared level data, has the loader
// build it, and reads the obstacles back through their slots. The order matters: a plus cube takes
// its worth when it is made, while a box takes its health on its first frame.
class ObstacleLabelsTest : public test::GameServicesTest {
 protected:
  ObstacleLabelsTest() {
    // The round number is static and would otherwise carry over from one test to the next in the
    // same process.
    SlotMgr::RoundNumber = 0;
    // The slot, obstacle and merge cube templates are referred to by name below, so they have to
    // be registered before a level is loaded.
    BoardTemplates::Register(runtime.GetTemplates());
    NewObject("ScriptableReferences").AddComponent<game::ScriptableReferences>(game::Const::Load());
    GameObject& slots = NewObject("Board");
    auto& board = NewObject("SlotMgr").AddComponent<SlotMgr>();
    board.SlotParent = &slots.GetTransform();
    board.SlotTemplate = BoardTemplates::kSlot;
    loader = &NewObject("LevelLoader").AddComponent<LevelLoader>();
    // The loader is given the same level data the tests fill, so a later LoadLevels on it decides
    // what LoadLevel(0) builds.
    loader->LevelsData = levels;
    loader->ObstacleTemplates = BoardTemplates::ObstacleNames();
    loader->MergeCubeTemplate = BoardTemplates::kMergeCube;
  }

  // A 3 x 3 board with one obstacle in the middle cell (1, 1), loaded through the loader.
  void LoadBoardWith(char obstacle, int boxCount = 0) {
    game::Level level;
    // The braces build the row from three characters, so 'B' gives ".B." between two empty rows.
    level.SetLayout({"...", std::string{'.', obstacle, '.'}, "..."});
    level.PlayerAllowedHeight = 2;
    level.BoxObstacleCount = boxCount;
    levels->LoadLevels({level});
    loader->LoadLevel(0);
  }

  // Expects a board from LoadBoardWith whose middle obstacle is a T; a null result from the cast
  // is recorded as a test failure. The slot is looked up on each call, so after a reload it yields
  // the new obstacle.
  template <class T>
  T& MiddleObstacle() {
    auto* obstacle = dynamic_cast<T*>(SlotMgr::GetSlot(1, 1)->Obstacle.Get());
    EXPECT_NE(obstacle, nullptr);
    return *obstacle;
  }

  // Returns the texts rather than a count, so a failed comparison with the empty list prints the
  // messages themselves.
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.Lines())
      if (line.Level == engine::LogLevel::Error) errors.push_back(line.Text);
    return errors;
  }

  // Member initialisers run before the constructor body, so the data already exists when it is
  // handed to the loader.
  std::shared_ptr<game::LevelsData> levels = std::make_shared<game::LevelsData>();
  LevelLoader* loader = nullptr;
};

// [SECTION] plus cube

struct BonusCase {
  int LevelTotal;
  int BonusUnits;
};

// The cases sit on both sides of each step: 29 and 30, 49 and 50, 69 and 70. Level totals 0 and
// 500 show that the worth starts at 4 and is still 7 far beyond the last step.
TEST_F(ObstacleLabelsTest, APlusCubeIsWorthMoreCubesOnLaterLevelsAndSaysSoWhenCreated) {
  for (const BonusCase c : {BonusCase{0, 4}, BonusCase{29, 4}, BonusCase{30, 5}, BonusCase{49, 5}, BonusCase{50, 6},
                            BonusCase{69, 6}, BonusCase{70, 7}, BonusCase{500, 7}}) {
    // Has to come before the load, because the new plus cube settles its worth from this total
    // while it is being made.
    Storage::LevelTotal.Set(c.LevelTotal);
    LoadBoardWith('+');
    // Read before any frame: the worth is set when the obstacle is made.
    const ObstacleMerge& merge = MiddleObstacle<ObstacleMerge>();
    EXPECT_EQ(merge.BonusUnits, c.BonusUnits) << "level total " << c.LevelTotal;
    ASSERT_NE(merge.MergeText.Get(), nullptr);
    EXPECT_EQ(merge.MergeText->Text, "+" + std::to_string(c.BonusUnits)) << "level total " << c.LevelTotal;
  }
}

// [SECTION] wooden box

struct HealthCase {
  int Power;
  int BoxCount;
  int Health;
};

// Health is a total divided by the box count, with the remainder dropped. Power 0 gives a total of
// 10, so three boxes get 3 each; power 4 gives 13, so two boxes get 6 each. A count of zero
// expects health 0 rather than a division by zero.
TEST_F(ObstacleLabelsTest, ABoxSharesThePowerBasedHealthAmongTheLevelsBoxesOnItsFirstFrame) {
  for (const HealthCase c : {HealthCase{0, 1, 10}, HealthCase{0, 2, 5}, HealthCase{0, 3, 3}, HealthCase{4, 1, 13},
                             HealthCase{4, 2, 6}, HealthCase{5, 2, 8}, HealthCase{0, 0, 0}, HealthCase{9, 0, 0}}) {
    Storage::IncrementalPower_1.Set(c.Power);
    // The count is the level's own figure, not the number of boxes drawn: one box here.
    LoadBoardWith('B', c.BoxCount);
    // The box works out its health and writes its label on its first frame, so neither can be
    // checked before this one has run.
    runtime.RunFrames(1);
    const ObstacleBox& box = MiddleObstacle<ObstacleBox>();
    EXPECT_EQ(box.Health, c.Health) << "power " << c.Power << ", boxes " << c.BoxCount;
    ASSERT_NE(box.HealthText.Get(), nullptr);
    EXPECT_EQ(box.HealthText->Text, std::to_string(c.Health)) << "power " << c.Power << ", boxes " << c.BoxCount;
  }
}

// The power changes from 0 to 6 between the load and the first frame. Power 6 gives 3 * 6 + 1 = 19
// for a single box; had the box read the upgrade when it was made, it would show 10.
TEST_F(ObstacleLabelsTest, ABoxReadsThePowerUpgradeOnItsFirstFrameNotWhenMade) {
  Storage::IncrementalPower_1.Set(0);
  LoadBoardWith('B', 1);
  Storage::IncrementalPower_1.Set(6);
  runtime.RunFrames(1);
  EXPECT_EQ(MiddleObstacle<ObstacleBox>().Health, 19);
  EXPECT_EQ(MiddleObstacle<ObstacleBox>().HealthText->Text, "19");
}

// [SECTION] multiplier

TEST_F(ObstacleLabelsTest, TheMultiplierCellShowsItsAuthoredFactor) {
  // No frame is run after the load, so the factor and its label have to be in place as soon as the
  // cell is made.
  LoadBoardWith('x');
  const ObstacleMultiplier& cell = MiddleObstacle<ObstacleMultiplier>();
  EXPECT_EQ(cell.Multiplier, 2);
  ASSERT_NE(cell.MultiplierText.Get(), nullptr);
  EXPECT_EQ(cell.MultiplierText->Text, "x2");
  EXPECT_FALSE(cell.BlocksPlacement) << "a cube is placed on the cell";
}

// The template sets the factor and the label after adding the component, so the text can only be
// right if the cell writes it once the template function has finished. As no frame runs here, that
// has to happen within Instantiate.
TEST_F(ObstacleLabelsTest, TheLabelFollowsTheFactorItsTemplateAuthors) {
  runtime.GetTemplates().Register("TripleCell", [](GameObject& root) {
    auto& cell = root.AddComponent<ObstacleMultiplier>();
    cell.Multiplier = 3;
    cell.MultiplierText = &NewObject("MultiplierText", &root.GetTransform()).AddComponent<engine::WorldText>();
  });
  GameObject* object = engine::Instantiate("TripleCell");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<ObstacleMultiplier>()->MultiplierText->Text, "x3");
}

// [SECTION] appearance

TEST_F(ObstacleLabelsTest, LabelledObstaclesGrowInAfterAShortPauseAndTheStoneJustStands) {
  // The middle row holds the stone in column 0, then the box, the plus cube and the multiplier in
  // columns 1 to 3. The loops below therefore start at 1 and the stone is checked separately.
  game::Level level;
  level.SetLayout({"....", "#B+x", "...."});
  level.PlayerAllowedHeight = 2;
  level.BoxObstacleCount = 1;
  levels->LoadLevels({level});
  loader->LoadLevel(0);
  runtime.RunFrames(1);
  for (int x = 1; x < 4; ++x)
    EXPECT_EQ(SlotMgr::GetSlot(x, 1)->Obstacle->GetTransform().LocalScale(), glm::vec3(0.0f)) << "column " << x;
  EXPECT_EQ(SlotMgr::GetSlot(0, 1)->Obstacle->GetTransform().LocalScale(), glm::vec3(1.0f));

  // Together with the frame above, about 0.42 s have passed and the scale must still be zero.
  // After 0.7 s more the growth must be finished, so the pause has to outlast the first mark and
  // pause plus growth have to fit within about 1.1 s.
  runtime.RunFor(0.4);
  for (int x = 1; x < 4; ++x)
    EXPECT_EQ(SlotMgr::GetSlot(x, 1)->Obstacle->GetTransform().LocalScale(), glm::vec3(0.0f)) << "still waiting";
  runtime.RunFor(0.7);
  for (int x = 1; x < 4; ++x) {
    const glm::vec3 scale = SlotMgr::GetSlot(x, 1)->Obstacle->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 1.0f, 1e-4f) << "column " << x;
    EXPECT_NEAR(scale.y, 1.0f, 1e-4f) << "column " << x;
  }
}

// [SECTION] the game scene

TEST_F(ObstacleLabelsTest, TheGameSceneLabelsEveryObstacleOfAnAuthoredBoardAboveItsModel) {
  // The fixture's own slot manager and loader have to go first, because the scene brings its own
  // and the code below reaches them through Instance(). The fixture's loader pointer must not be
  // used from here on.
  runtime.GetWorld().DestroyAll();
  runtime.RunFrames(1);
  // Level 29 has all four kinds: two boxes, two plus cubes, a multiplier and a stone.
  Storage::LevelTotal.Set(29);
  Storage::IncrementalPower_1.Set(5);
  game::RegisterGameScenes(runtime);
  ASSERT_TRUE(runtime.GetScenes().LoadSceneNow(game::kMainSceneName, runtime.GetWorld()));
  // Merge cubes on the loader are the sign that the board has been built; the wait gives up after
  // two seconds. The extra frame that follows lets the boxes compute their health.
  ASSERT_TRUE(runtime.RunUntil([] { return LevelLoader::Instance() && !LevelLoader::Instance()->MergeCubes.empty(); },
                               2.0));
  runtime.RunFrames(1);
  // The expected box labels divide by this count, so a different authored level stops the test
  // here instead of failing on the texts.
  ASSERT_EQ(LevelLoader::CurrentLevel.BoxObstacleCount, 2);

  std::vector<std::string> boxes;
  std::vector<std::string> merges;
  std::vector<std::string> cells;
  // Collects the label texts by obstacle kind. Empty slots and obstacles of other kinds, such as
  // the stone, are skipped; the rest must have a label, which is then checked against the height
  // of its block.
  for (const auto& slotRef : SlotMgr::Instance()->Slots) {
    game::BaseObstacle* obstacle = slotRef->Obstacle.Get();
    if (!obstacle) continue;
    const engine::WorldText* label = nullptr;
    if (auto* box = dynamic_cast<ObstacleBox*>(obstacle)) {
      label = box->HealthText.Get();
      if (label) boxes.push_back(label->Text);
    } else if (auto* merge = dynamic_cast<ObstacleMerge*>(obstacle)) {
      label = merge->MergeText.Get();
      if (label) merges.push_back(label->Text);
    } else if (auto* cell = dynamic_cast<ObstacleMultiplier*>(obstacle)) {
      label = cell->MultiplierText.Get();
      if (label) cells.push_back(label->Text);
    } else {
      continue;
    }
    ASSERT_NE(label, nullptr);
    // The block the label stands on: a bare "Model" block beside it, or the "Body" beside it
    // inside a "Model" group that carries the label too (the plus cube and the multiplier).
    const engine::Transform* labelParent = label->GetTransform().Parent();
    ASSERT_NE(labelParent, nullptr);
    const engine::Transform* model = labelParent->Find("Model");
    if (!model) model = labelParent->Find("Body");
    ASSERT_NE(model, nullptr);
    // The label and the block share a parent, so their local heights can be compared. The block's
    // top is its centre plus half its height: a block of height 1 centred at 0.5 ends at 1, and
    // the label must be above that.
    EXPECT_GT(label->GetTransform().LocalPosition().y, model->LocalPosition().y + model->LocalScale().y * 0.5f)
        << label->GetGameObject().Name() << " stands above its model";
  }
  // Power 5 over two boxes: (3 * 5 + 1) / 2.
  EXPECT_EQ(boxes, (std::vector<std::string>{"8", "8"}));
  // Level total 29 is the last one before the step at 30, so both plus cubes are still worth 4.
  EXPECT_EQ(merges, (std::vector<std::string>{"+4", "+4"}));
  EXPECT_EQ(cells, (std::vector<std::string>{"x2"}));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
