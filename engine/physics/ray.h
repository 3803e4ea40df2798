#pragma once
// Ray and RaycastHit: what a ray test is asked and what it answers.

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct Ray {
  glm::vec3 Origin{0.f};
  glm::vec3 Direction{0.f, 0.f, 1.f};  // need not be normalised; a zero direction hits nothing
};

struct RaycastHit {
  engine::Collider* Collider = nullptr;  // valid during this frame only: keep a Ref beyond it
  glm::vec3 Point{0.f};
  float Distance = 0.f;   // from the origin, in world units
  glm::vec3 Normal{0.f};  // of the surface hit, facing the ray's origin
};

}  // namespace engine
