#pragma once
// AspectRatioCameraMover: sets the game and menu cameras to one authored position each per
// screen class when Move is called. The scene may wire it to something; the game code never
// calls it (CameraOffset places the cameras per board). Positions are in board space.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"

namespace game {

class AspectRatioCameraMover final : public engine::Component {
 public:
  engine::Ref<engine::VirtualCamera> GameCamera;
  engine::Ref<engine::VirtualCamera> MenuCamera;
  // Authored but not read.
  std::vector<glm::vec3> RatiosTallGame;
  std::vector<glm::vec3> RatiosTallMenu;
  glm::vec3 RatioTallGameCamPos{0.0f};
  glm::vec3 RatioTallMenuCamPos{0.0f};
  glm::vec3 RatioNormalGameCamPos{0.0f};
  glm::vec3 RatioNormalMenuCamPos{0.0f};
  glm::vec3 RatioTabletsGameCamPos{0.0f};
  glm::vec3 RatioTabletsMenuCamPos{0.0f};

  void Move();
};

}  // namespace game
