/*
 * Reads the themes file into a Themes value, stopping at the first fault. ReadLook serves the
 * listed themes and the bonus alike, while Load adds the checks that span the whole file: no name
 * twice in the list, and no field left unread at the end.
 */
#include "game/camera/themes_file.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "game/content/content_file.h"

namespace game {
namespace {

constexpr std::array<std::pair<std::string_view, SceneryKind>, 5> kKinds{{
    {"Lagoon", SceneryKind::Lagoon},
    {"Meadow", SceneryKind::Meadow},
    {"Desert", SceneryKind::Desert},
    {"Glacier", SceneryKind::Glacier},
    {"Party", SceneryKind::Party},
}};

// A level count long enough for any save; more would only hide the later themes.
constexpr int kMaxLevelsPerTheme = 1000;
constexpr float kMaxRainbowSpeed = 10.0f;

// Names match exactly, case included, so "lagoon" fails. Nothing is returned after Fail, so this
// relies on Fail throwing.
SceneryKind ReadKind(const ContentValue& value) {
  const std::string name = value.AsNonEmptyString();
  for (const auto& [known, kind] : kKinds)
    if (name == known) return kind;
  value.Fail("no scenery of that name (Lagoon, Meadow, Desert, Glacier or Party)");
}

ThemeLook ReadLook(const ContentValue& value) {
  value.ExpectObject();
  ThemeLook look;
  look.Kind = ReadKind(value.Field("name"));
  // ReadKind has already turned away an empty or unknown name.
  look.Name = value.Field("name").AsString();
  look.SkyTop = value.Field("skyTop").AsColor();
  look.SkyBottom = value.Field("skyBottom").AsColor();
  look.Land = value.Field("land").AsColor();
  look.Cliff = value.Field("cliff").AsColor();
  look.PlayerGround = value.Field("playerGround").AsColor();
  look.EnemyGround = value.Field("enemyGround").AsColor();
  look.Border = value.Field("border").AsColor();
  look.Finish = value.Field("finish").AsColor();
  look.Foliage = value.Field("foliage").AsColor();
  look.Bark = value.Field("bark").AsColor();
  look.Rock = value.Field("rock").AsColor();
  look.Accent = value.Field("accent").AsColor();
  return look;
}

}  // namespace

Themes ThemesFile::Load(const std::string& relativePath) {
  ContentFile file = ContentFile::Open(relativePath);
  const ContentValue root = file.Root();
  root.ExpectObject();
  Themes themes;
  // Zero is accepted; ThemeChanger::GetBGIndex then stays on theme 0.
  themes.LevelsPerTheme = root.Field("LevelsPerTheme").AsInt(0, kMaxLevelsPerTheme);
  const ContentValue list = root.Field("themes");
  // Names come from the five in kKinds and cannot repeat, so at most five themes load. The bonus
  // is not entered here and may share a name with one of them.
  std::set<std::string> names;
  for (const ContentValue& item : list.Items(1)) {
    ThemeLook look = ReadLook(item);
    // Each theme is one background template, named after it.
    if (!names.insert(look.Name).second) item.Field("name").Fail("this theme is already in the list");
    themes.Backgrounds.push_back(std::move(look));
  }
  const ContentValue bonus = root.Field("bonus");
  themes.Bonus = ReadLook(bonus);
  // Read here and not in ReadLook, so a rainbowSpeed on a listed theme stays unread and is
  // rejected below.
  themes.BonusRainbowSpeed = bonus.Field("rainbowSpeed").AsFloat(0.0f, kMaxRainbowSpeed);
  file.RejectUnreadFields();
  return themes;
}

}  // namespace game
