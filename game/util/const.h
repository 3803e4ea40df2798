#pragma once
// Const: the configuration asset of authored constants, in eight groups (colours, materials,
// curves, sprites, ...), read from content/const.json. Game code reaches the groups through
// the static accessors (Const::Colors().EnemyCubeGradient), which read Const::Instance(): the
// asset a scene keeps loaded through its ScriptableReferences component.
//
// Const::WFS holds the shared wait durations of routines (co_await Const::WFS::SECOND).

#include <memory>
#include <string>

#include "engine/time/routine.h"
#include "game/util/constants/colors.h"
#include "game/util/constants/curves.h"
#include "game/util/constants/fixed_values.h"
#include "game/util/constants/fonts.h"
#include "game/util/constants/materials.h"
#include "game/util/constants/meshes.h"
#include "game/util/constants/sprites.h"
#include "game/util/constants/templates.h"
#include "game/util/singleton_asset.h"

namespace game {

class ContentValue;

class Const final : public SingletonAsset<Const> {
 public:
  static constexpr const char* kContentFile = "content/const.json";

  struct WFS {
    static constexpr engine::WaitForSeconds POINT_ONE_SECOND{0.1f};
    static constexpr engine::WaitForSeconds POINT_TWO_SECOND{0.2f};
    static constexpr engine::WaitForSeconds POINT_THREE_SECOND{0.3f};
    static constexpr engine::WaitForSeconds POINT_FOUR_SECOND{0.4f};
    static constexpr engine::WaitForSeconds POINT_FIVE_SECOND{0.5f};
    static constexpr engine::WaitForSeconds POINT_SIX_SECOND{0.6f};
    static constexpr engine::WaitForSeconds POINT_SEVEN_SECOND{0.7f};
    static constexpr engine::WaitForSeconds POINT_EIGHT_SECOND{0.8f};
    static constexpr engine::WaitForSeconds POINT_NINE_SECOND{0.9f};
    static constexpr engine::WaitForSeconds SECOND{1.0f};
  };

  constants::Materials materials;
  constants::FixedValues fixedValues;
  constants::Colors colors;
  constants::Meshes meshes;
  constants::Fonts fonts;
  constants::Sprites sprites;
  constants::Curves curves;
  constants::Templates templates;

  // Reads every group from a content file below the asset folder. Throws ContentError for a
  // missing file, a missing or malformed field, or a field the asset does not have.
  static std::shared_ptr<Const> Load(const std::string& relativePath = kContentFile);

  // The groups of Const::Instance(). With no asset loaded (a scene without its
  // ScriptableReferences) each call logs an error and answers an empty group.
  static const constants::Materials& Materials();
  static const constants::FixedValues& FixedValues();
  static const constants::Colors& Colors();
  static const constants::Meshes& Meshes();
  static const constants::Fonts& Fonts();
  static const constants::Sprites& Sprites();
  static const constants::Curves& Curves();
  static const constants::Templates& Templates();
};

}  // namespace game
