#pragma once
// Camera: a view of the scene. Perspective (vertical field of view) or orthographic (half the
// view height), clip planes, how the frame is cleared, and which layers it sees. Cameras draw
// in ascending Depth.
//
// The game's space is left-handed (x right, y up, z forward) and a camera looks along its own
// +z. ViewMatrix() turns that into the right-handed eye space GL expects (looking down -z) by
// mirroring z, so ProjectionMatrix() is the ordinary GL one.
//
// Screen points are pixels from the bottom-left corner of the screen (y up), the same as
// pointer positions in the input state; viewport points are the same in 0..1.
//
// A camera with a TargetTexture draws into that texture instead of the screen, before the
// screen's cameras (so a UI image showing it has this frame's picture), at the texture's
// size. Such a camera is never Main: taps and rays stay with the screen's view.

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/ray.h"
#include "engine/render/component_registry.h"
#include "engine/render/texture.h"

namespace engine {

enum class CameraProjection { Perspective, Orthographic };

enum class CameraClear {
  SolidColor,  // ClearColor, or the vertical gradient when UseBackgroundGradient is on
  DepthOnly,   // keeps what cameras of lower depth drew
  Nothing,
};

class Camera final : public Component {
 public:
  static constexpr int kDefaultPixelWidth = 540;
  static constexpr int kDefaultPixelHeight = 960;

  CameraProjection Projection = CameraProjection::Perspective;
  float FieldOfView = 60.f;       // vertical, degrees
  float OrthographicSize = 5.f;   // half the view height, world units
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.f;
  CameraClear ClearFlags = CameraClear::SolidColor;
  // The background; with UseBackgroundGradient it is the top of a soft vertical gradient that
  // runs down to BackgroundBottomColor.
  Color ClearColor{0.19f, 0.30f, 0.47f, 1.f};
  bool UseBackgroundGradient = false;
  Color BackgroundBottomColor{0.10f, 0.14f, 0.25f, 1.f};
  float Depth = 0.f;
  uint32_t CullingMask = LayerMask::All;
  // A render target (Texture::RenderTarget) to draw into instead of the screen; none: the screen.
  std::shared_ptr<const Texture> TargetTexture;

  bool DrawsToTexture() const { return TargetTexture && TargetTexture->IsRenderTarget(); }

  // [SECTION] matrices
  // World to GL eye space (right-handed, looking down -z).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (CullingMask >> layer) & 1u; }

  // [SECTION] the screen it draws to
  // The renderer sets this to its target every frame (the screen, or its TargetTexture); before
  // that (and headless) it is the default portrait size, which is also the default window
  // size, or the texture's size for a camera that draws into one.
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  float Aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
  void SetPixelSize(int width, int height);

  // [SECTION] points between the world and the screen
  // x, y in pixels; z is the distance in front of the camera along its forward axis.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  // z: distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  // The ray from the near plane through a viewport point (0..1) or a screen point (pixels),
  // with a unit direction: what a tap on the screen points at.
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // [SECTION] all cameras
  // The enabled cameras of active objects that draw to the screen, in drawing order
  // (ascending Depth; ties in the order they were enabled).
  static std::vector<Camera*> AllInDrawOrder();
  // The same for the cameras that draw into a texture.
  static std::vector<Camera*> TextureCamerasInDrawOrder();
  // The camera the game's view is: the first screen camera in drawing order, or null.
  static Camera* Main();
  static const std::vector<Camera*>& All() { return ComponentRegistry<Camera>::Items(); }

  void OnEnable() override;
  void OnDisable() override { registryEntry_.Leave(); }

 private:
  friend class ComponentRegistry<Camera>;
  glm::vec3 ViewportToEye(glm::vec2 viewport, float ndcDepth) const;
  static std::vector<Camera*> InDrawOrder(bool toTexture);

  int pixelWidth_ = kDefaultPixelWidth;
  int pixelHeight_ = kDefaultPixelHeight;
  uint64_t enableOrder_ = 0;
  RegistryEntry<Camera> registryEntry_;
};

}  // namespace engine
