#pragma once
// SceneryProps: what makes each scenery itself, on top of the frame every background shares
// (land, grounds, borders, finish line; SceneryTemplates). Props beyond the far edge go into
// TopBG's mesh (its origin is the middle of the far edge, +z away from the board); props
// beside the board into LeftBG's or RightBG's (their origins are the far corners, and the side
// away from the board is -x on the left, +x on the right). Nothing reaches over the board, and
// the further a prop stands beyond the far edge the lower it is, so that it stays below the
// HUD's top bar on a phone.
//
// The props that move are separate objects, each with one of the decorative animations.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "game/camera/themes_file.h"

namespace game {

// Bob: ButtonMoveAnimation; Sway: FloatingWarpAnimation; Spin: GlowRotator; Turn: Rotate.
enum class PropMotion { Bob, Sway, Spin, Turn };
enum class PropPlace { Far, Left, Right };

struct MovingProp {
  std::string Name;
  std::shared_ptr<const engine::Mesh> Mesh;
  PropPlace Place = PropPlace::Far;
  glm::vec3 Position{0.0f};
  glm::vec3 Euler{0.0f};
  PropMotion Motion = PropMotion::Spin;
  // Spin: degrees a second about each of its own axes. Turn: the axes, times TurnSpeed.
  glm::vec3 Speed{0.0f};
  float TurnSpeed = 0.0f;
  // Sway: seconds to swell across and up.
  glm::vec2 SwayTimes{1.0f, 1.0f};
};

class SceneryProps {
 public:
  // Where the land's top is: below the grounds under the board.
  static constexpr float kLandTop = -0.3f;

  static void AddFar(engine::MeshBuilder& b, const ThemeLook& look);
  static void AddSide(engine::MeshBuilder& b, const ThemeLook& look, bool right);
  static std::vector<MovingProp> Moving(const ThemeLook& look);
};

}  // namespace game
