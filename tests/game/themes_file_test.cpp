// The themes file: the shipped one gives four themes that turn every five levels and the
// bonus background; every way the file can be wrong stops the start with one line naming the
// file, the field and the problem.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"
#include "game/camera/themes_file.h"
#include "game/content/content_error.h"
#include "game/content/content_file.h"
#include "game/scenes/game_scenes.h"

namespace {

using game::ContentError;
using game::ContentFile;
using game::SceneryKind;
using Json = nlohmann::ordered_json;

TEST(ShippedThemes, FourThemesEveryFiveLevelsAndTheBonusParty) {
  const game::Themes themes = game::ThemesFile::Load();
  EXPECT_EQ(themes.LevelsPerTheme, 5) << "a theme and its bonus level: levels 0-4, 5-9, ...";
  // Fatal on purpose, because the lines below index the list and would read past the end of a
  // shorter one.
  ASSERT_EQ(themes.Backgrounds.size(), 4u);
  // The music follows the theme's index: 0 and 3 the sea, 1 the birds, 2 the desert.
  EXPECT_EQ(themes.Backgrounds[0].Kind, SceneryKind::Lagoon);
  EXPECT_EQ(themes.Backgrounds[1].Kind, SceneryKind::Meadow);
  EXPECT_EQ(themes.Backgrounds[2].Kind, SceneryKind::Desert);
  EXPECT_EQ(themes.Backgrounds[3].Kind, SceneryKind::Glacier);
  EXPECT_EQ(themes.Bonus.Kind, SceneryKind::Party);
  EXPECT_GT(themes.BonusRainbowSpeed, 0.0f);
}

// Points the content loader at a temporary folder for the length of one test. A test takes the
// shipped JSON, changes it, writes it there and loads it through the real loader.
class ThemesFileTest : public testing::Test {
 protected:
  // Remembers the real asset folder before it is replaced, since Shipped() and the destructor
  // still need it.
  ThemesFileTest() : shipped_(ContentFile::AssetFolder()) {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for tests within one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("korvex-themes-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder_ / "content");
    ContentFile::SetAssetFolder(folder_);
  }
  ~ThemesFileTest() override {
    // The asset folder is a global setting, so it goes back first; otherwise later tests would
    // read from a folder about to be deleted.
    ContentFile::SetAssetFolder(shipped_);
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not let out.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  Json Shipped() const {
    std::ifstream in(shipped_ / game::ThemesFile::kContentFile);
    return Json::parse(in);
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a load reads it. The content folder must exist already, as the stream does not create
  // folders.
  void Write(const Json& json) const { std::ofstream(folder_ / game::ThemesFile::kContentFile) << json.dump(2); }

  std::filesystem::path shipped_;
  std::filesystem::path folder_;
};

// Break spoils a single thing in a valid file. Field must then match the reported path exactly,
// while Problem need only occur in the text.
struct BrokenThemes {
  const char* What;
  std::function<void(Json&)> Break;
  const char* Field;
  const char* Problem;  // a fragment of the problem text
};

// List positions in the paths count from 0. For the theme listed twice, the later copy at index 2
// is blamed and not the original at 0.
const BrokenThemes kBroken[] = {
    {"no themes", [](Json& j) { j["themes"] = Json::array(); }, "themes", "at least 1"},
    {"a scenery the game cannot build", [](Json& j) { j["themes"][1]["name"] = "Volcano"; }, "themes[1].name",
     "no scenery of that name"},
    {"a theme listed twice", [](Json& j) { j["themes"][2] = j["themes"][0]; }, "themes[2].name", "already in the list"},
    {"levels per theme below 0", [](Json& j) { j["LevelsPerTheme"] = -1; }, "LevelsPerTheme", "outside"},
    {"a colour missing", [](Json& j) { j["themes"][0].erase("skyTop"); }, "themes[0].skyTop", "missing"},
    {"a colour as a word", [](Json& j) { j["bonus"]["land"] = "purple"; }, "bonus.land", "colour"},
    {"the bonus without its rainbow", [](Json& j) { j["bonus"].erase("rainbowSpeed"); }, "bonus.rainbowSpeed",
     "missing"},
    {"a rainbow on a theme", [](Json& j) { j["themes"][0]["rainbowSpeed"] = 1; }, "themes[0].rainbowSpeed",
     "unknown field"},
};

TEST_F(ThemesFileTest, ABrokenFileNamesItsFieldAndProblem) {
  for (const BrokenThemes& c : kBroken) {
    SCOPED_TRACE(c.What);
    // Parsed again for each case, so one case's damage never reaches the next.
    Json json = Shipped();
    c.Break(json);
    Write(json);
    try {
      game::ThemesFile::Load();
      // Reached only when the load did not throw. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), game::ThemesFile::kContentFile);
      EXPECT_EQ(e.Field(), c.Field);
      EXPECT_NE(e.Problem().find(c.Problem), std::string::npos) << e.Problem();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
  }
}

// Zero is the lowest value accepted; the table above has -1 refused.
TEST_F(ThemesFileTest, LevelsPerThemeZeroIsAllowed) {
  Json json = Shipped();
  json["LevelsPerTheme"] = 0;
  Write(json);
  EXPECT_EQ(game::ThemesFile::Load().LevelsPerTheme, 0);
}

// The start reads the themes with the other content files and stops without them.
TEST_F(ThemesFileTest, TheStartStopsWithoutTheThemes) {
  // Copies each content file except the themes, so that nothing else can be what stops the start.
  for (const auto& entry : std::filesystem::directory_iterator(shipped_ / "content"))
    if (entry.path().filename() != "themes.json")
      std::filesystem::copy_file(entry.path(), folder_ / "content" / entry.path().filename());
  engine::Runtime runtime;
  try {
    game::RegisterGameScenes(runtime);
    ADD_FAILURE() << "started";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), game::ThemesFile::kContentFile);
    EXPECT_NE(e.Problem().find("missing"), std::string::npos) << e.Problem();
  }
  // Completes the same folder and starts a fresh runtime, since the first was left partway
  // through. Its success shows that the themes were all that was lacking.
  Write(Shipped());
  engine::Runtime again;
  EXPECT_NO_THROW(game::RegisterGameScenes(again));
}

}  // namespace
