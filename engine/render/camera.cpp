/*
 * Converts points between world, viewport and screen space through the view and projection
 * matrices, and decides the order in which cameras draw. The way back into the world inverts the
 * same matrices, so both directions agree. The stored pixel size drives the aspect ratio as well
 * as the screen scaling, so SetPixelSize has to run before results match a real target.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {
namespace {

uint64_t NextEnableOrder() {
  static uint64_t next = 1;
  return next++;
}

// Mirrors z: from the game's left-handed camera space (looking along +z) to GL's eye space.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // The rightmost factor acts first: move the camera to the origin, then undo its rotation. Scale
  // is left out, so a scaled object does not distort the view.
  const glm::mat4 worldToCamera =
      glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(glm::mat4(1.f), -t.Position());
  return kFlipZ * worldToCamera;
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (Projection == CameraProjection::Orthographic)
    return glm::ortho(-OrthographicSize * aspect, OrthographicSize * aspect, -OrthographicSize, OrthographicSize,
                      NearClipPlane, FarClipPlane);
  return glm::perspective(glm::radians(FieldOfView), aspect, NearClipPlane, FarClipPlane);
}

void Camera::SetPixelSize(int width, int height) {
  if (DrawsToTexture()) {
    width = TargetTexture->Width();
    height = TargetTexture->Height();
  }
  // At least one pixel each way keeps Aspect() and the screen-to-viewport divisions from dividing
  // by zero.
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.f);
  // In perspective, w is 0 on the plane through the camera; such a point reports the viewport
  // centre. Behind the camera x and y come out mirrored, so check that z is positive before using
  // them.
  const glm::vec2 ndc = clip.w != 0.f ? glm::vec2(clip) / clip.w : glm::vec2(0.f);
  const float depth = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
  return {ndc * 0.5f + 0.5f, depth};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

glm::vec3 Camera::ViewportToEye(glm::vec2 viewport, float ndcDepth) const {
  const glm::vec4 eye = glm::inverse(ProjectionMatrix()) * glm::vec4(viewport * 2.f - 1.f, ndcDepth, 1.f);
  return glm::vec3(eye) / eye.w;
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  glm::vec3 eye = ViewportToEye(glm::vec2(viewport), -1.f);
  // Eye space looks down -z: with the near plane at 0.3 and a depth of 3, eye.z is -0.3 and the
  // point is scaled by 10. In orthographic view x and y don't depend on depth, so only z is
  // replaced.
  if (Projection == CameraProjection::Perspective)
    eye *= viewport.z / -eye.z;  // along the ray through the point, to the asked depth
  else
    eye.z = -viewport.z;
  return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(eye, 1.f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_), screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const glm::mat4 eyeToWorld = glm::inverse(ViewMatrix());
  const glm::vec3 nearPoint(eyeToWorld * glm::vec4(ViewportToEye(viewport, -1.f), 1.f));
  // Taking two points on the line serves both projections: perspective rays fan out, orthographic
  // ones stay parallel.
  const glm::vec3 farPoint(eyeToWorld * glm::vec4(ViewportToEye(viewport, 1.f), 1.f));
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return ViewportPointToRay(screen / glm::vec2(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)));
}

namespace {

bool DrawsBefore(const Camera* a, const Camera* b, uint64_t orderA, uint64_t orderB) {
  // Enable numbers are unique, so cameras of equal Depth still have one fixed order, although
  // std::sort is not stable and the registry reorders on removal.
  return a->Depth != b->Depth ? a->Depth < b->Depth : orderA < orderB;
}

}  // namespace

std::vector<Camera*> Camera::InDrawOrder(bool toTexture) {
  std::vector<Camera*> cameras;
  for (Camera* c : All())
    if (c->DrawsToTexture() == toTexture) cameras.push_back(c);
  std::sort(cameras.begin(), cameras.end(),
            [](const Camera* a, const Camera* b) { return DrawsBefore(a, b, a->enableOrder_, b->enableOrder_); });
  return cameras;
}

std::vector<Camera*> Camera::AllInDrawOrder() { return InDrawOrder(false); }

std::vector<Camera*> Camera::TextureCamerasInDrawOrder() { return InDrawOrder(true); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : All())
    if (!c->DrawsToTexture() && (!best || DrawsBefore(c, best, c->enableOrder_, best->enableOrder_))) best = c;
  return best;
}

void Camera::OnEnable() {
  // A camera that appears mid-game learns the screen size from the others at once, so rays
  // cast before the next frame is drawn already use the real screen.
  for (const Camera* other : All()) {
    if (other->DrawsToTexture()) continue;
    SetPixelSize(other->pixelWidth_, other->pixelHeight_);
    break;
  }
  // Covers the case where no screen camera was found above.
  if (DrawsToTexture()) SetPixelSize(TargetTexture->Width(), TargetTexture->Height());
  // Enabling a camera again moves it behind others of equal Depth.
  enableOrder_ = NextEnableOrder();
  registryEntry_.Join(this);
}

}  // namespace engine
