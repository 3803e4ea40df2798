#include "game/scenes/scenery_templates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scene_api.h"
#include "game/camera/material_rainbow_shifter.h"
#include "game/camera/resizable_bg.h"
#include "game/camera/sky_backdrop.h"
#include "game/camera/theme_changer.h"
#include "game/hud/button_move_animation.h"
#include "game/hud/floating_warp_animation.h"
#include "game/hud/glow_rotator.h"
#include "game/hud/rotate.h"
#include "game/scenes/scenery_props.h"
#include "game/scenes/scenery_shapes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Transform;

// [SECTION] sizes, in world units (the board's cells are 2 apart)
// The grounds' top, between the tiles' bottom (-0.2) and top (0): the tiles sit in them.
constexpr float kGroundTop = -0.1f;
constexpr float kGroundThickness = 0.35f;
// The borders: as wide as the room the camera leaves beside the board, and a little taller
// than the tiles, so the board reads as framed.
constexpr float kBorderWidth = 0.7f;
constexpr float kBorderGap = 0.07f;
constexpr float kBorderTop = 0.15f;
constexpr float kBorderBottom = -0.45f;
// The finish line lies just beyond the far edge, the far border just beyond it.
constexpr float kFinishDepth = 0.7f;
constexpr float kPoleHeight = 2.0f;
constexpr glm::vec3 kPoleOffset{0.3f, 0.0f, 0.4f};
constexpr float kPennantHeight = 1.75f;
// The land: deep enough under the board and wide enough beside it for every board and
// screen; where it ends, the sky shows.
constexpr float kLandDepth = 1.3f;
constexpr float kLandNear = -44.0f;
constexpr float kFarLandHalfWidth = 9.5f;
constexpr float kFarShore = 4.3f;
constexpr float kSideLandOut = 8.6f;
constexpr float kSideShore = 4.5f;

glm::vec4 Tint(engine::Color c) { return c.ToVec4(); }
glm::vec4 Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A slab of land between two corners (x and z) of the piece's space, its top at the land's.
void AddLand(MeshBuilder& b, glm::vec2 low, glm::vec2 high, const ThemeLook& look) {
  const glm::vec2 centre = (low + high) * 0.5f;
  b.AddSlab({centre.x, SceneryProps::kLandTop - kLandDepth * 0.5f, centre.y},
            {high.x - low.x, kLandDepth, high.y - low.y}, Tint(look.Cliff), Tint(look.Land));
}

// What one background is made of; built once, shared by every copy of its template.
struct BackgroundParts {
  ThemeLook Look;
  std::shared_ptr<Material> Matte;
  // The borders' material: the matte one, or on the bonus background one whose colour turns.
  std::shared_ptr<Material> Borders;
  float RainbowSpeed = 0.0f;
  std::shared_ptr<const Mesh> PlayerGround, EnemyGround;
  std::shared_ptr<const Mesh> SideBorder, TopBorder, BottomBorder;
  std::shared_ptr<const Mesh> FinishPanel, Pole, Pennant;
  std::shared_ptr<const Mesh> Far, Left, Right;
  std::vector<MovingProp> Moving;
};

// [SECTION] the frame every background shares

void MakeGrounds(BackgroundParts& parts) {
  const ThemeLook& look = parts.Look;
  const float y = kGroundTop - kGroundThickness * 0.5f;
  MeshBuilder b;
  // Two units a cell, from the grounds' corner into the board.
  b.AddSlab({1.0f, y, 1.0f}, {2.0f, kGroundThickness, 2.0f}, Tint(look.Cliff), Tint(look.PlayerGround));
  parts.PlayerGround = b.Build(look.Name + " player ground");
  b.AddSlab({1.0f, y, -1.0f}, {2.0f, kGroundThickness, 2.0f}, Tint(look.Cliff), Tint(look.EnemyGround));
  parts.EnemyGround = b.Build(look.Name + " enemy ground");
}

void MakeBorders(BackgroundParts& parts, bool rainbow) {
  const ThemeLook& look = parts.Look;
  // On the rainbow material the tints only shade its colour.
  const engine::Color border = rainbow ? engine::Color::White : look.Border;
  const float y = (kBorderTop + kBorderBottom) * 0.5f;
  const float height = kBorderTop - kBorderBottom;
  MeshBuilder b;
  // Outside the left edge, two units of board length per unit of scale.
  b.AddSlab({-kBorderGap - kBorderWidth * 0.5f, y, 0.0f}, {kBorderWidth, height, 2.0f}, Shade(border, 0.8f), Tint(border));
  parts.SideBorder = b.Build(look.Name + " side border");
  b.AddSlab({0.0f, y, kFinishDepth + kBorderWidth * 0.5f}, {2.0f, height, kBorderWidth}, Shade(border, 0.8f),
            Tint(border));
  parts.TopBorder = b.Build(look.Name + " far border");
  // The near edge is only trimmed, flat with the grounds: nothing may stand in front of the
  // merge row, where the offer is picked up.
  const engine::Color trim = engine::Color::Lerp(look.Border, look.Finish, 0.35f);
  b.AddSlab({0.0f, kGroundTop - kGroundThickness * 0.5f, -0.3f}, {2.0f, kGroundThickness, 0.5f}, Shade(trim, 0.85f),
            Tint(trim));
  parts.BottomBorder = b.Build(look.Name + " near trim");
}

void MakeFinish(BackgroundParts& parts) {
  const ThemeLook& look = parts.Look;
  MeshBuilder b;
  b.AddSlab({0.0f, kGroundTop - kGroundThickness * 0.5f, kFinishDepth * 0.5f}, {2.0f, kGroundThickness, kFinishDepth},
            Shade(look.Finish, 0.8f), Tint(look.Finish));
  b.AddGroundQuad({0.0f, kGroundTop + 0.002f, kFinishDepth * 0.5f}, {2.0f, 0.16f}, Tint(look.Border));
  parts.FinishPanel = b.Build(look.Name + " finish line");
  b.AddFacetedLathe({{0.0f, 0.0f}, {0.09f, 0.0f}, {0.07f, kPoleHeight - SceneryProps::kLandTop}, {0.0f, kPoleHeight - SceneryProps::kLandTop}},
                    6, {0.0f, SceneryProps::kLandTop, 0.0f}, Tint(look.Finish));
  SceneryShapes::Ball(b, {0.0f, kPoleHeight + 0.12f, 0.0f}, 0.14f, Tint(look.Accent));
  parts.Pole = b.Build(look.Name + " finish pole");
  SceneryShapes::Pennant(b, 0.9f, Tint(look.Accent));
  parts.Pennant = b.Build(look.Name + " pennant");
}

void MakeLand(BackgroundParts& parts) {
  const ThemeLook& look = parts.Look;
  MeshBuilder far;
  AddLand(far, {-kFarLandHalfWidth, kLandNear}, {kFarLandHalfWidth, kFarShore}, look);
  // The shore beyond the far edge runs in and out.
  constexpr std::array<glm::vec3, 4> kShore{{{-9.5f, -5.2f, 5.3f}, {-5.2f, -1.4f, 4.8f}, {-1.4f, 3.3f, 5.9f}, {3.3f, 9.5f, 5.1f}}};
  for (const glm::vec3 bay : kShore) AddLand(far, {bay.x, kFarShore}, {bay.y, bay.z}, look);
  SceneryProps::AddFar(far, look);
  parts.Far = far.Build(look.Name + " far land");
  for (const bool right : {false, true}) {
    MeshBuilder side;
    const float sign = right ? 1.0f : -1.0f;
    // From under the border out to the land's end, and the same from the far shore back.
    const auto land = [&](float fromOut, float toOut, float nearZ, float farZ) {
      const float a = sign * fromOut;
      const float c = sign * toOut;
      AddLand(side, {std::min(a, c), nearZ}, {std::max(a, c), farZ}, look);
    };
    land(-0.6f, kSideLandOut, kLandNear, kSideShore);
    land(kSideLandOut, kSideLandOut + 0.8f, right ? -7.0f : -6.0f, right ? -2.5f : -1.0f);
    land(kSideLandOut, kSideLandOut + 0.9f, right ? -18.0f : -16.0f, right ? -12.0f : -11.0f);
    SceneryProps::AddSide(side, look, right);
    (right ? parts.Right : parts.Left) = side.Build(look.Name + (right ? " right land" : " left land"));
  }
}

BackgroundParts MakeParts(const ThemeLook& look, bool rainbow, float rainbowSpeed) {
  BackgroundParts parts;
  parts.Look = look;
  parts.Matte = Material::Make(engine::Color::White);
  parts.Matte->Name = "Scenery " + look.Name;
  parts.Matte->Specular = 0.08f;
  parts.Matte->Smoothness = 0.3f;
  parts.Borders = parts.Matte;
  if (rainbow) {
    parts.Borders = Material::Make(look.Border);
    parts.Borders->Name = "Rainbow " + look.Name;
    parts.Borders->Specular = 0.3f;
    parts.RainbowSpeed = rainbowSpeed;
  }
  MakeGrounds(parts);
  MakeBorders(parts, rainbow);
  MakeFinish(parts);
  MakeLand(parts);
  parts.Moving = SceneryProps::Moving(look);
  return parts;
}

// [SECTION] the template

Transform& AddPiece(const char* name, Transform& parent, std::shared_ptr<const Mesh> mesh,
                    std::shared_ptr<Material> material) {
  GameObject& object = engine::NewObject(name, &parent);
  auto& renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  // A soft spot under a piece this size would only smudge the land.
  renderer.CastShadows = false;
  return object.GetTransform();
}

// A corner's pole and its pennant, beside the far edge on its own side, the pennant
// fluttering over the finish line.
Transform& AddPole(const char* name, Transform& parent, const BackgroundParts& parts, bool right) {
  Transform& pole = engine::NewObject(name, &parent).GetTransform();
  const float sign = right ? 1.0f : -1.0f;
  AddPiece("Pole", pole, parts.Pole, parts.Matte).SetLocalPosition({sign * kPoleOffset.x, 0.0f, kPoleOffset.z});
  Transform& pennant = AddPiece("Pennant", pole, parts.Pennant, parts.Matte);
  pennant.SetLocalPosition({sign * kPoleOffset.x, kPennantHeight, kPoleOffset.z});
  if (right) pennant.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto& flutter = pennant.GetGameObject().AddComponent<FloatingWarpAnimation>();
  flutter.timeX = 0.45f;
  flutter.timeY = 0.7f;
  return pole;
}

void AddMovingProp(const MovingProp& prop, Transform& parent, const BackgroundParts& parts) {
  Transform& transform = AddPiece(prop.Name.c_str(), parent, prop.Mesh, parts.Matte);
  transform.SetLocalPosition(prop.Position);
  transform.SetLocalEulerAngles(prop.Euler);
  GameObject& object = transform.GetGameObject();
  switch (prop.Motion) {
    case PropMotion::Bob: object.AddComponent<ButtonMoveAnimation>(); break;
    case PropMotion::Sway: {
      auto& sway = object.AddComponent<FloatingWarpAnimation>();
      sway.timeX = prop.SwayTimes.x;
      sway.timeY = prop.SwayTimes.y;
      break;
    }
    case PropMotion::Spin: object.AddComponent<GlowRotator>().speed = prop.Speed; break;
    case PropMotion::Turn: {
      auto& turn = object.AddComponent<Rotate>();
      turn.eulerAngles = prop.Speed;
      turn.speed = prop.TurnSpeed;
      break;
    }
  }
}

void BuildBackground(GameObject& root, const BackgroundParts& parts) {
  Transform& space = root.GetTransform();
  auto& sky = root.AddComponent<SkyBackdrop>();
  sky.Top = parts.Look.SkyTop;
  sky.Bottom = parts.Look.SkyBottom;
  auto& fit = root.AddComponent<ResizableBG>();
  fit.LeftBorder = &AddPiece("LeftBorder", space, parts.SideBorder, parts.Borders);
  Transform& rightBorder = AddPiece("RightBorder", space, parts.SideBorder, parts.Borders);
  rightBorder.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  fit.RightBorder = &rightBorder;
  fit.TopBorder = &AddPiece("TopBorder", space, parts.TopBorder, parts.Borders);
  fit.BottomBorder = &AddPiece("BottomBorder", space, parts.BottomBorder, parts.Matte);
  // The player's ground stands at its parent's origin: the board's near-left corner.
  Transform& grounds = engine::NewObject("Grounds", &space).GetTransform();
  grounds.SetLocalPosition({0.5f, 0.0f, 0.0f});
  fit.PlayerGround = &AddPiece("PlayerGround", grounds, parts.PlayerGround, parts.Matte);
  fit.EnemyGround = &AddPiece("EnemyGround", space, parts.EnemyGround, parts.Matte);
  fit.FinishLeftPole = &AddPole("FinishLeftPole", space, parts, false);
  fit.FinishRightPole = &AddPole("FinishRightPole", space, parts, true);
  fit.FinishPanel = &AddPiece("FinishPanel", space, parts.FinishPanel, parts.Matte);
  Transform& top = AddPiece("TopBG", space, parts.Far, parts.Matte);
  Transform& left = AddPiece("LeftBG", space, parts.Left, parts.Matte);
  Transform& right = AddPiece("RightBG", space, parts.Right, parts.Matte);
  fit.TopBG = &top;
  fit.LeftBG = &left;
  fit.RightBG = &right;
  for (const MovingProp& prop : parts.Moving)
    AddMovingProp(prop, prop.Place == PropPlace::Far ? top : prop.Place == PropPlace::Left ? left : right, parts);
  if (parts.Borders != parts.Matte) {
    auto& rainbow = root.AddComponent<MaterialRainbowShifter>();
    rainbow.Mat = parts.Borders;
    rainbow.Speed = parts.RainbowSpeed;
  }
}

}  // namespace

void SceneryTemplates::Register(engine::Templates& templates, const Themes& themes) {
  std::vector<std::string> names;
  for (const ThemeLook& look : themes.Backgrounds) {
    auto parts = std::make_shared<const BackgroundParts>(MakeParts(look, false, 0.0f));
    names.push_back(BackgroundName(look));
    templates.Register(names.back(), [parts](GameObject& root) { BuildBackground(root, *parts); });
  }
  auto bonus = std::make_shared<const BackgroundParts>(MakeParts(themes.Bonus, true, themes.BonusRainbowSpeed));
  templates.Register(kBonusBackground, [bonus](GameObject& root) { BuildBackground(root, *bonus); });
  templates.Register(kThemeChanger, [names, levelsPerTheme = themes.LevelsPerTheme](GameObject& root) {
    auto& changer = root.AddComponent<ThemeChanger>();
    changer.BGs = names;
    changer.BonusBG = kBonusBackground;
    changer.LevelsPerTheme = levelsPerTheme;
  });
}

}  // namespace game
