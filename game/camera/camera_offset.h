#pragma once
// CameraOffset: places a virtual camera over the board of every level from an authored table
// per screen class. Entry Width - 4 of the class's table gives the camera's height and
// distance (its y and z, in board space); x is the middle of the board's corners, so that the
// camera stands over the board's centre whatever its width.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"

namespace game {

class CameraOffset final : public engine::Component {
 public:
  // The virtual camera of the same object, found when created.
  engine::Ref<engine::VirtualCamera> _cam;
  // One position per board width from 4 up, in board space; only y and z are read.
  std::vector<glm::vec3> RatiosTall;
  std::vector<glm::vec3> RatiosNormal;
  std::vector<glm::vec3> RatiosTablet;

  void Awake() override;
  void OnDestroy() override;

  // Places the camera for LevelLoader::CurrentLevel on the present screen. A board wider than
  // the table is a mistake in the content: it is logged and the widest entry stands in; a
  // board narrower than 4 takes entry 0.
  void Move();
};

}  // namespace game
