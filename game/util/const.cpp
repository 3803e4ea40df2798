/*
 * Turns one content file into a Const asset of shared looks and hands out its groups through
 * static accessors. Load opens the file, passes each top-level group to its own reader and finally
 * rejects fields that no reader touched. The readers build plain values and share the small ones
 * for materials and sprites. The accessors depend on the current instance and not on Load: without
 * an instance they log an error and return a default group, so callers get a reference either way.
 */
#include "game/util/const.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "game/content/content_file.h"

namespace game {
namespace {

// {"name", "baseColor", "lit", "transparent"} and, for special looks, "additive",
// "softDisc", "specular" and "smoothness".
std::shared_ptr<engine::Material> ReadMaterial(const ContentValue& value) {
  auto material = std::make_shared<engine::Material>();
  material->Name = value.Field("name").AsNonEmptyString();
  material->BaseColor = value.Field("baseColor").AsColor();
  material->Lit = value.Field("lit").AsBool();
  material->Transparent = value.Field("transparent").AsBool();
  // These four looks are optional: an absent key leaves the Material's own default in place, while
  // the fields above are read unconditionally.
  if (value.Has("additive")) material->Additive = value.Field("additive").AsBool();
  if (value.Has("softDisc")) material->SoftDisc = value.Field("softDisc").AsBool();
  if (value.Has("specular")) material->Specular = value.Field("specular").AsFloat(0.0f, 1.0f);
  if (value.Has("smoothness")) material->Smoothness = value.Field("smoothness").AsFloat(0.0f, 1.0f);
  return material;
}

std::vector<std::shared_ptr<engine::Material>> ReadMaterialList(const ContentValue& value) {
  std::vector<std::shared_ptr<engine::Material>> list;
  // The 1 is the least number of entries accepted; file order is kept, which matters because the
  // first add-cube material has a use of its own.
  for (const ContentValue& item : value.Items(1)) list.push_back(ReadMaterial(item));
  return list;
}

constants::SpriteLook ReadSprite(const ContentValue& value) {
  constants::SpriteLook sprite;
  sprite.Name = value.Field("name").AsNonEmptyString();
  if (value.Has("texture")) {
    // The image is only decoded when first drawn, so check here that it is there at all.
    const ContentValue texture = value.Field("texture");
    const std::filesystem::path file = ContentFile::AssetFolder() / texture.AsNonEmptyString();
    // With an error_code the check does not throw on a file system error but returns false, so an
    // unreadable path ends in the same Fail, reported against the texture field, as a missing
    // file.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) texture.Fail("no image file at " + file.string());
    sprite.Texture = engine::Texture::FromFile(file.string());
  }
  sprite.Color = value.Field("color").AsColor();
  sprite.CornerRadius = value.Field("cornerRadius").AsFloat(0.0f, 1000.0f);
  return sprite;
}

// Each key is spelled exactly like the member it fills, capitals and underscores included, so
// renaming a key here means changing the content file with it.
constants::Colors ReadColors(const ContentValue& v) {
  constants::Colors c;
  c.settings_icon_active = v.Field("settings_icon_active").AsColor();
  c.settings_icon_inactive = v.Field("settings_icon_inactive").AsColor();
  c.PlayerColor = v.Field("PlayerColor").AsColor();
  c.NeutralColor = v.Field("NeutralColor").AsColor();
  c.EnemyColor = v.Field("EnemyColor").AsColor();
  c.MaxHPEnemyColor = v.Field("MaxHPEnemyColor").AsColor();
  c.MinHPEnemyColor = v.Field("MinHPEnemyColor").AsColor();
  c.MergeCubeColor = v.Field("MergeCubeColor").AsColor();
  c.EnemyCubeGradient = v.Field("EnemyCubeGradient").AsGradient();
  c.BlueSplashColor = v.Field("BlueSplashColor").AsColor();
  c.GoldSplashColor = v.Field("GoldSplashColor").AsColor();
  c.PinkSplashColor = v.Field("PinkSplashColor").AsColor();
  c.RedSplashColor = v.Field("RedSplashColor").AsColor();
  return c;
}

constants::Materials ReadMaterials(const ContentValue& v) {
  constants::Materials m;
  // Each ReadMaterial call makes a new object, so two entries with equal values are still two
  // materials. Sharing comes from users taking the same member, as units of one kind do.
  m.PlayerUnit = ReadMaterial(v.Field("PlayerUnit"));
  m.GoldenMat = ReadMaterial(v.Field("GoldenMat"));
  m.BonusLevelMat = ReadMaterial(v.Field("BonusLevelMat"));
  m.NeutralUnit = ReadMaterial(v.Field("NeutralUnit"));
  // Player cubes read the first add-cube material, so neither list may be empty.
  m.AddCubeMats = ReadMaterialList(v.Field("AddCubeMats"));
  m.MultiplyCubeMats = ReadMaterialList(v.Field("MultiplyCubeMats"));
  return m;
}

constants::Curves ReadCurves(const ContentValue& v) {
  constants::Curves c;
  c.warpX = v.Field("warpX").AsCurve();
  c.warpY = v.Field("warpY").AsCurve();
  c.coinsFlyCurve = v.Field("coinsFlyCurve").AsCurve();
  c.scaleEaseOut = v.Field("scaleEaseOut").AsCurve();
  // HitPunch plays these two in turn, the first for the swell out and the second for the way back
  // to normal size.
  c.scalePunchIn = v.Field("scalePunchIn").AsCurve();
  c.scalePunchOut = v.Field("scalePunchOut").AsCurve();
  return c;
}

constants::Sprites ReadSprites(const ContentValue& v) {
  constants::Sprites s;
  s.buttonGreen = ReadSprite(v.Field("buttonGreen"));
  s.buttonBlueSky = ReadSprite(v.Field("buttonBlueSky"));
  s.buttonGrey = ReadSprite(v.Field("buttonGrey"));
  s.buttonAd = ReadSprite(v.Field("buttonAd"));
  return s;
}

constants::Templates ReadTemplates(const ContentValue& v) {
  constants::Templates t;
  // Only the names are kept; a name that matches no template is not noticed here.
  t.buttonNormal = v.Field("buttonNormal").AsNonEmptyString();
  t.buttonGlow = v.Field("buttonGlow").AsNonEmptyString();
  return t;
}

// A group with no members yet is still an object in the file: whatever is put into it is
// then reported as an unknown field instead of being silently lost.
void ReadEmptyGroup(const ContentValue& v) { v.ExpectObject(); }

template <class Group>
const Group& Missing(const char* groupName) {
  engine::Log::Error("Const.{}: no Const asset is loaded (the scene needs a ScriptableReferences with it)", groupName);
  static const Group empty{};
  return empty;
}

}  // namespace

// Returns a new asset and does not make it the instance that the accessors read; that is left to
// the caller.
std::shared_ptr<Const> Const::Load(const std::string& relativePath) {
  const ContentFile file = ContentFile::Open(relativePath);
  const ContentValue root = file.Root();
  auto asset = std::make_shared<Const>();
  asset->materials = ReadMaterials(root.Field("materials"));
  asset->fixedValues.uiParticlesAdditive = ReadMaterial(root.Field("fixedValues").Field("uiParticlesAdditive"));
  asset->colors = ReadColors(root.Field("colors"));
  ReadEmptyGroup(root.Field("meshes"));
  ReadEmptyGroup(root.Field("fonts"));
  asset->sprites = ReadSprites(root.Field("sprites"));
  asset->curves = ReadCurves(root.Field("curves"));
  asset->templates = ReadTemplates(root.Field("templates"));
  // Must stay after every read: a field not read by this point counts as unknown. A new group or
  // field therefore needs its reader above this line before it may appear in the file.
  file.RejectUnreadFields();
  return asset;
}

// Looks up the instance on every call and returns a reference into that asset, so the reference is
// good only as long as the asset lives. The accessors below work the same way.
const constants::Materials& Const::Materials() {
  if (const Const* c = Instance()) return c->materials;
  return Missing<constants::Materials>("Materials");
}
const constants::FixedValues& Const::FixedValues() {
  if (const Const* c = Instance()) return c->fixedValues;
  return Missing<constants::FixedValues>("FixedValues");
}
const constants::Colors& Const::Colors() {
  if (const Const* c = Instance()) return c->colors;
  return Missing<constants::Colors>("Colors");
}
// Load stores nothing in meshes or fonts, so this group and the next keep their defaults even when
// an asset is loaded.
const constants::Meshes& Const::Meshes() {
  if (const Const* c = Instance()) return c->meshes;
  return Missing<constants::Meshes>("Meshes");
}
const constants::Fonts& Const::Fonts() {
  if (const Const* c = Instance()) return c->fonts;
  return Missing<constants::Fonts>("Fonts");
}
const constants::Sprites& Const::Sprites() {
  if (const Const* c = Instance()) return c->sprites;
  return Missing<constants::Sprites>("Sprites");
}
const constants::Curves& Const::Curves() {
  if (const Const* c = Instance()) return c->curves;
  return Missing<constants::Curves>("Curves");
}
const constants::Templates& Const::Templates() {
  if (const Const* c = Instance()) return c->templates;
  return Missing<constants::Templates>("Templates");
}

}  // namespace game
