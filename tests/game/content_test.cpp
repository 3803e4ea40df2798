// Content files: the shipped Const and link settings, and every way a file can be wrong
// (each must stop with one message naming the file, the field and the problem).

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/level_info.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "game/content/content_error.h"
#include "game/content/content_file.h"
#include "game/scenes/game_scenes.h"
#include "game/util/const.h"
#include "game/util/korvex_constants.h"

namespace {

using game::ContentError;
using game::ContentFile;
using Json = nlohmann::ordered_json;

// Points the asset folder at a scratch folder of its own; restores it afterwards.
class ContentFilesTest : public testing::Test {
 protected:
  // The current folder is remembered before it is replaced, because the destructor and the helpers
  // below still need it.
  ContentFilesTest() : shipped_(ContentFile::AssetFolder()) {
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for the tests within one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("korvex-content-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // The subfolder is made here because opening a file for writing does not create its parent
    // folders.
    std::filesystem::create_directories(folder_ / "content");
    ContentFile::SetAssetFolder(folder_);
  }
  ~ContentFilesTest() override {
    // The shipped folder is put back first, so the setting does not point at a deleted folder and
    // later tests read the real files.
    ContentFile::SetAssetFolder(shipped_);
    std::error_code ignored;
    // The overload with an error code reports a failed removal through its argument; an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(folder_, ignored);
  }

  // Reads from the shipped folder even while the asset folder points at the scratch one. Each call
  // parses the file again, so a caller may change the result without affecting the next case.
  Json Shipped(const std::string& file) const {
    std::ifstream in(shipped_ / file);
    return Json::parse(in);
  }
  // Replaces any earlier content. The temporary stream closes at the end of the statement, so the
  // text is on disk before the loader opens the file.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(folder_ / file) << text; }

  std::filesystem::path shipped_;
  std::filesystem::path folder_;
};

// [SECTION] the shipped files

TEST(ShippedContent, ConstLoadsWithEveryGroup) {
  const std::shared_ptr<game::Const> c = game::Const::Load();
  ASSERT_TRUE(c);
  // The gradient runs from the last-life colour to the full-life one.
  EXPECT_EQ(c->colors.EnemyCubeGradient.Evaluate(0.0f), c->colors.MinHPEnemyColor);
  EXPECT_EQ(c->colors.EnemyCubeGradient.Evaluate(1.0f), c->colors.MaxHPEnemyColor);
  // Tween shapes start at 0 and end at 1.
  for (const engine::AnimationCurve* curve :
       {&c->curves.warpX, &c->curves.warpY, &c->curves.coinsFlyCurve, &c->curves.scaleEaseOut,
        &c->curves.scalePunchIn, &c->curves.scalePunchOut}) {
    // A curve missing either end would make a tween jump at its start or stop short of its goal.
    EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 1.0f);
  }
  // OutQuad is 1 - (1 - t)², so at one half it gives 1 - 0.25 = 0.75; a straight line would give
  // 0.5 and still pass the end checks above.
  EXPECT_NEAR(c->curves.scaleEaseOut.Evaluate(0.5f), 0.75f, 1e-6) << "OutQuad";
  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(c->materials.AddCubeMats.empty());
  EXPECT_EQ(c->materials.AddCubeMats.front()->BaseColor, c->materials.PlayerUnit->BaseColor);
  EXPECT_TRUE(c->fixedValues.uiParticlesAdditive->Additive);
  EXPECT_FALSE(c->fixedValues.uiParticlesAdditive->Lit);
  EXPECT_EQ(c->sprites.buttonAd.Name, "buttonAd");
  EXPECT_EQ(c->templates.buttonNormal, "KorvexButton");
}

TEST(ShippedContent, LinksLoad) {
  game::KorvexConstants::Load();
  const std::string& site = game::KorvexConstants::KORVEX_WEBSITE_URL();
  // The page addresses below are this one with a file name appended, which works only if it ends
  // in a slash.
  ASSERT_TRUE(site.ends_with("/"));
  EXPECT_EQ(game::KorvexConstants::KORVEX_PRIVACY_POLICY_URL(), site + "privacy_policy.html");
  EXPECT_EQ(game::KorvexConstants::KORVEX_TERMS_OF_SERVICE_URL(), site + "terms_of_service.html");
  EXPECT_TRUE(game::KorvexConstants::KORVEX_FB_PAGE_URL().starts_with("https://"));
  EXPECT_TRUE(game::KorvexConstants::KORVEX_IG_PAGE_URL().starts_with("https://"));
}

// [SECTION] what goes wrong

struct BrokenConst {
  // One way to spoil the shipped constants and the error it must cause. The label is used only in
  // the failure trace.
  const char* What;
  // Changes the parsed document in place; it gets a fresh copy for each case, so the damage does
  // not add up.
  std::function<void(Json&)> Break;
  // The full path from the root, with list positions in brackets, compared whole and not as a
  // fragment.
  const char* Field;
  const char* Problem;  // a fragment of the problem text
};

// Each row spoils one thing in an otherwise good file. Some rows need care: the misspelt colour is
// added beside the right one, so the error is an unknown field and not a missing one. The curve
// row changes the time of key 1, but key 2 is named, because its time is the one that no longer
// increases.
const BrokenConst kBrokenConst[] = {
    {"missing colour", [](Json& j) { j["colors"].erase("PlayerColor"); }, "colors.PlayerColor", "missing"},
    {"colour as number", [](Json& j) { j["colors"]["EnemyColor"] = 3; }, "colors.EnemyColor",
     "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found the number 3"},
    {"colour misspelt hex", [](Json& j) { j["colors"]["EnemyColor"] = "#12345"; }, "colors.EnemyColor",
     "found the text \"#12345\""},
    {"misspelt field", [](Json& j) { j["colors"]["PlayerColour"] = "#FFFFFF"; }, "colors.PlayerColour",
     "unknown field"},
    {"missing group", [](Json& j) { j.erase("curves"); }, "curves", "missing"},
    {"group not an object", [](Json& j) { j["meshes"] = Json::array(); }, "meshes", "expected an object"},
    {"field in an empty group", [](Json& j) { j["fonts"]["Title"] = "Quicksand"; }, "fonts.Title", "unknown field"},
    {"gradient time out of range", [](Json& j) { j["colors"]["EnemyCubeGradient"]["colorKeys"][1]["time"] = 1.5; },
     "colors.EnemyCubeGradient.colorKeys[1].time", "outside 0 to 1"},
    {"gradient key with alpha",
     [](Json& j) { j["colors"]["EnemyCubeGradient"]["colorKeys"][0]["color"] = "#FFFFFF80"; },
     "colors.EnemyCubeGradient.colorKeys[0].color", "alphaKeys"},
    {"gradient mode", [](Json& j) { j["colors"]["EnemyCubeGradient"]["mode"] = "Smooth"; },
     "colors.EnemyCubeGradient.mode", "not a gradient mode"},
    {"gradient without keys", [](Json& j) { j["colors"]["EnemyCubeGradient"]["colorKeys"] = Json::array(); },
     "colors.EnemyCubeGradient.colorKeys", "at least 1"},
    {"curve times backwards", [](Json& j) { j["curves"]["scalePunchOut"][1]["time"] = 1.0; },
     "curves.scalePunchOut[2].time", "must increase"},
    {"curve value as text", [](Json& j) { j["curves"]["scaleEaseOut"][0]["value"] = "0"; },
     "curves.scaleEaseOut[0].value", "expected a number, found the text \"0\""},
    {"curve tangent misspelt", [](Json& j) { j["curves"]["scaleEaseOut"][0]["outTangnet"] = 2; },
     "curves.scaleEaseOut[0].outTangnet", "unknown field"},
    {"empty material list", [](Json& j) { j["materials"]["AddCubeMats"] = Json::array(); },
     "materials.AddCubeMats", "at least 1"},
    {"material flag as number", [](Json& j) { j["materials"]["GoldenMat"]["lit"] = 1; }, "materials.GoldenMat.lit",
     "expected true or false"},
    {"sprite image missing", [](Json& j) { j["sprites"]["buttonAd"]["texture"] = "textures/none.png"; },
     "sprites.buttonAd.texture", "no image file"},
    {"template name empty", [](Json& j) { j["templates"]["buttonGlow"] = ""; }, "templates.buttonGlow", "empty"},
    {"root not an object", [](Json& j) { j = Json::array(); }, "(root)", "expected an object"},
};

TEST_F(ContentFilesTest, BrokenConstNamesFileFieldAndProblem) {
  for (const BrokenConst& c : kBrokenConst) {
    // Adds the row's label to each failure inside this pass, since all rows share the same
    // assertions.
    SCOPED_TRACE(c.What);
    Json json = Shipped("content/const.json");
    c.Break(json);
    Write("content/const.json", json.dump(2));
    try {
      game::Const::Load();
      // Reached only if the broken file was accepted. It is not fatal, so the remaining rows still
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "content/const.json");
      EXPECT_EQ(e.Field(), c.Field);
      // Only a fragment is looked for, so the rest of the wording may change; the full text is
      // printed on a failure.
      EXPECT_NE(e.Problem().find(c.Problem), std::string::npos) << e.Problem();
      const std::string line = e.what();
      EXPECT_NE(line.find("content/const.json"), std::string::npos) << line;
      EXPECT_NE(line.find(c.Field), std::string::npos) << line;
      // The whole message must fit one line, even where the problem text comes from a parser.
      EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
    }
  }
}

// The scratch folder starts without a constants file, so the first load meets a missing file and
// the second a malformed one. Order matters: writing the file first would leave the missing case
// untested.
TEST_F(ContentFilesTest, MissingOrMalformedFileIsOneClearError) {
  try {
    game::Const::Load();
    ADD_FAILURE() << "loaded without a file";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "content/const.json");
    // No field can be named when the file could not be read at all.
    EXPECT_TRUE(e.Field().empty());
    EXPECT_NE(e.Problem().find("missing"), std::string::npos) << e.Problem();
    // The error's file is the short relative name, so the problem text must carry the full path
    // that was tried.
    EXPECT_NE(e.Problem().find((folder_ / "content/const.json").string()), std::string::npos) << e.Problem();
  }

  // The comma before the inner closing brace makes this invalid JSON.
  Write("content/const.json", "{ \"colors\": { \"PlayerColor\": \"#FFFFFF\", } }");
  try {
    game::Const::Load();
    ADD_FAILURE() << "loaded malformed JSON";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "content/const.json");
    EXPECT_NE(e.Problem().find("not valid JSON"), std::string::npos) << e.Problem();
    EXPECT_NE(e.Problem().find("line 1"), std::string::npos) << e.Problem();
    // The JSON library puts its own exception tag in its messages; it must not reach the reader.
    EXPECT_EQ(e.Problem().find("json.exception"), std::string::npos) << e.Problem();
  }
}

TEST(ContentValueTest, PlainReads) {
  // Parsed from text under a made-up name, so this test needs neither the disk nor the asset
  // folder.
  const ContentFile file = ContentFile::FromText(
      "test.json", R"({"n": 3, "f": 2.5, "t": "x", "b": true, "list": [1, 2]})");
  const game::ContentValue root = file.Root();
  EXPECT_EQ(root.Field("n").AsInt(), 3);
  EXPECT_FLOAT_EQ(root.Field("n").AsFloat(), 3.0f) << "a whole number is a good float";
  EXPECT_FLOAT_EQ(root.Field("f").AsFloat(), 2.5f);
  EXPECT_EQ(root.Field("t").AsString(), "x");
  EXPECT_TRUE(root.Field("b").AsBool());
  EXPECT_EQ(root.Field("list").Items().size(), 2u);
  EXPECT_TRUE(root.Has("n"));
  // Asking whether a field exists must not throw, unlike reading a missing one.
  EXPECT_FALSE(root.Has("m"));
}

TEST(ContentValueTest, TypeErrorsNameTheField) {
  const ContentFile file = ContentFile::FromText(
      "test.json", R"({"n": 3, "big": 3000000000, "f": 2.5, "huge": 1e300, "t": "x", "list": [1, 2], "ease": "OutBack"})");
  const game::ContentValue root = file.Root();
  // A good ease name comes first, so the failure for "x" below is known to be about the value and
  // not the reader.
  EXPECT_EQ(root.Field("ease").AsEase(), engine::Ease::OutBack);
  // The read is kept as a function so that it runs inside the try block; the lambdas refer to the
  // local root and must not outlive this test.
  struct Bad {
    std::function<void()> Read;
    const char* Field;
    const char* Problem;
  };
  // The numbers sit just past what each read allows: 3000000000 is over the 32-bit limit of
  // 2147483647, and 1e300 fits a double but not a float, which ends near 3.4e38. The value 3 lies
  // below the range 5 to 9, and the list has two items where three are asked for.
  const Bad bad[] = {
      {[&] { root.Field("f").AsInt(); }, "f", "expected a whole number, found the number 2.5"},
      {[&] { root.Field("big").AsInt(); }, "big", "too large"},
      {[&] { root.Field("huge").AsFloat(); }, "huge", "too large for a float"},
      {[&] { root.Field("n").AsInt(5, 9); }, "n", "outside 5 to 9"},
      {[&] { root.Field("t").AsEase(); }, "t", "not an ease name"},
      {[&] { root.Field("list").Items(3); }, "list", "at least 3"},
      {[&] { root.Field("list").Items()[1].AsString(); }, "list[1]", "expected a text, found the number 2"},
      {[&] { root.Field("n").Field("x"); }, "n", "expected an object"},
      {[&] { root.Field("missing"); }, "missing", "missing"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.Field);
    try {
      b.Read();
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "test.json");
      // For a list item the path includes its position, and for a field asked of a plain number it
      // names the number itself.
      EXPECT_EQ(e.Field(), b.Field);
      EXPECT_NE(e.Problem().find(b.Problem), std::string::npos) << e.Problem();
    }
  }
}

// Reading an object or a list does not count as reading what is inside it. After the first reads
// z.y and b[0].k are both left, and the one that comes first in the file is reported.
TEST(ContentValueTest, UnreadFieldsAreReportedInFileOrder) {
  const ContentFile file = ContentFile::FromText("test.json", R"({"a": 1, "z": {"x": 1, "y": 2}, "b": [{"k": 1}]})");
  const game::ContentValue root = file.Root();
  root.Field("a").AsInt();
  root.Field("z").Field("x").AsInt();
  // Marks the list as read but not the field k of its only item.
  root.Field("b").Items();
  try {
    file.RejectUnreadFields();
    ADD_FAILURE() << "z.y was never read";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "z.y");
  }
  // Reads made after a rejection still count, so the next check moves on to the following unread
  // field.
  root.Field("z").Field("y").AsInt();
  try {
    file.RejectUnreadFields();
    ADD_FAILURE() << "b[0].k was never read";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Field(), "b[0].k");
  }
  // With the last field read nothing is left to report, and the same check now passes.
  root.Field("b").Items()[0].Field("k").AsInt();
  EXPECT_NO_THROW(file.RejectUnreadFields());
}

TEST_F(ContentFilesTest, BadLinksKeepThePreviousAddresses) {
  // A good file is loaded first, so there are known addresses for the failed loads to keep.
  Write("content/links.json", Shipped("content/links.json").dump());
  game::KorvexConstants::Load();
  // A copy and not a reference: a reference could follow a later load, and the comparison below
  // would then compare the string with itself.
  const std::string site = game::KorvexConstants::KORVEX_WEBSITE_URL();

  struct Bad {
    const char* Key;
    const char* Value;
    const char* Problem;
  };
  // Each row breaks one rule only: the first value has the right start but no final slash, the
  // second has the slash but not the start, and the third is empty.
  const Bad bad[] = {
      {"KORVEX_WEBSITE_URL", "https://korvex.example", "must end with a slash"},
      {"KORVEX_WEBSITE_URL", "korvex.example/", "starting with https://"},
      {"KORVEX_IG_PAGE_URL", "", "empty"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.Problem);
    // Starts again from the shipped links, so the key spoiled in the previous row is good again.
    Json json = Shipped("content/links.json");
    json[b.Key] = b.Value;
    Write("content/links.json", json.dump());
    try {
      game::KorvexConstants::Load();
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "content/links.json");
      EXPECT_EQ(e.Field(), b.Key);
      EXPECT_NE(e.Problem().find(b.Problem), std::string::npos) << e.Problem();
    }
    // Checked after each refused load, also when another key was at fault: a load that fails must
    // leave the website address as it was.
    EXPECT_EQ(game::KorvexConstants::KORVEX_WEBSITE_URL(), site);
  }
}

// The start reads the links with the other content files and stops the same way when they
// are missing, empty or incomplete, before any scene is made.
TEST_F(ContentFilesTest, TheStartStopsOnLinksThatAreMissingEmptyOrIncomplete) {
  // Every other shipped content file, so that only the links can stop the start.
  for (const auto& entry : std::filesystem::directory_iterator(shipped_ / "content"))
    if (entry.path().filename() != "links.json")
      std::filesystem::copy_file(entry.path(), folder_ / "content" / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  struct Case {
    const char* Name;
    std::optional<std::string> Text;  // none: no file
    const char* Field;
    const char* Problem;
  };
  // Holds the log for the rest of the test, so the expected refusals do not clutter the output.
  const engine::LogCapture quiet;  // the refused scene loads say so
  const Case cases[] = {
      {"missing", std::nullopt, "", "the file is missing"},
      {"empty", "", "", "not valid JSON"},
      {"no fields", "{}", "KORVEX_WEBSITE_URL", "missing"},
      {"number beyond a double", R"({"KORVEX_WEBSITE_URL": 1e400})", "", "not valid JSON: number overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removed on each pass so that no text from the case before remains; removing a file that is
    // not there is not an error.
    std::filesystem::remove(folder_ / "content/links.json");
    if (c.Text) Write("content/links.json", *c.Text);
    // A new runtime for each case, so nothing registered in one can make another appear to start.
    engine::Runtime runtime;
    try {
      game::RegisterGameScenes(runtime);
      ADD_FAILURE() << "started";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "content/links.json");
      // The field is empty when the text could not be parsed. An empty object parses, so there the
      // first required key is named; 1e400 is beyond a double's largest value of about 1.8e308 and
      // fails in the parser.
      EXPECT_EQ(e.Field(), c.Field);
      EXPECT_NE(e.Problem().find(c.Problem), std::string::npos) << e.Problem();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
    // Registration must fail before it adds the first scene, so loading it by name finds nothing.
    EXPECT_FALSE(runtime.GetScenes().LoadSceneNow(game::kFirstSceneName, runtime.GetWorld())) << "no scene was made";
  }
  // With the shipped file back the same folder starts.
  std::filesystem::remove(folder_ / "content/links.json");
  // This form of the copy fails if the target exists, which is why the file from the last case is
  // removed first.
  std::filesystem::copy_file(shipped_ / "content/links.json", folder_ / "content/links.json");
  engine::Runtime runtime;
  EXPECT_NO_THROW(game::RegisterGameScenes(runtime));
}

// The level dump reads the same levels file as the game and stops on it the same way: one
// line naming the file, and the status the game exits with when it cannot start.
TEST_F(ContentFilesTest, TheLevelDumpStopsOnBrokenLevelsLikeTheGame) {
  // The other content files are put in place so that the levels file alone can cause the stop.
  for (const char* file : {"content/const.json", "content/shapes.json", "content/links.json"})
    std::filesystem::copy_file(shipped_ / file, folder_ / file);
  struct Case {
    const char* Name;
    std::optional<std::string> Text;  // none: no file
  };
  // The three cases fail at different stages: no file to open, an array that is never closed, and
  // valid JSON without the levels.
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"not JSON", "{\"Levels\": ["}, Case{"no levels", "{}"}}) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(folder_ / "content/levels.json");
    if (c.Text) Write("content/levels.json", *c.Text);
    // Both streams are captured before the call, since the test checks where the message goes as
    // well as what it says.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The dump must turn the error into a status and a printed line itself; an exception leaving
    // it would fail the test.
    const int status = app::PrintLevelInfo(0);
    // Fetching the text also ends the capture, so what the runtime below prints is not counted.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    // Nothing may be printed as a dump before the failure is noticed.
    EXPECT_EQ(out, "");
    EXPECT_TRUE(err.starts_with("korvex: content file content/levels.json")) << err;
    // Exactly one line break: the message ends its line and has none inside.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    engine::Runtime runtime;
    // The same folder is used, so the game and the dump are judged on the same broken file.
    EXPECT_THROW(game::RegisterGameScenes(runtime), ContentError) << "the game stops on it too";
  }
}

}  // namespace
