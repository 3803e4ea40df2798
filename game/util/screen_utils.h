#pragma once
// ScreenUtils: measures of the main camera's view in world units, for placing things by
// percentage of the view. A scene object of the main scene; when it is created it reads the
// main camera into the static fields below, which the static helpers (and TransformUtils)
// use from then on. It reads the camera again every frame: our cameras learn the screen's
// size from the renderer only after the scene is built, and again when the window is resized.
//
// W = 2 * orthographicSize * aspect is the visible width, H = 2 * orthographicSize the visible
// height; percentages run from the left or bottom edge (0) to the right or top edge (100) of
// a camera centred on the origin.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

class ScreenUtils : public engine::Component {
 public:
  static inline engine::Ref<engine::Camera> MainCamera;
  static inline float orthographicSize = 5.0f;
  static inline float aspect = static_cast<float>(engine::Camera::kDefaultPixelWidth) /
                               static_cast<float>(engine::Camera::kDefaultPixelHeight);
  static inline float ASPECT_RATIO = aspect;

  void Awake() override;
  void Update() override;
  // What Awake does with the main camera; also for code that switches cameras.
  static void ReadCamera(engine::Camera& camera);

  static float ScreenWidth() { return 2.0f * orthographicSize * aspect; }
  static float ScreenHeight() { return 2.0f * orthographicSize; }
  static float PercentToX(float percent) { return ScreenWidth() / 100.0f * percent - ScreenWidth() / 2.0f; }
  static float PercentToY(float percent) { return ScreenHeight() / 100.0f * percent - ScreenHeight() / 2.0f; }
  static glm::vec2 PercentToXY(float xPercent, float yPercent) { return {PercentToX(xPercent), PercentToY(yPercent)}; }
  static float WidthToPercent(float width) { return width / ScreenWidth() * 100.0f; }
  static float HeightToPercent(float height) { return height / ScreenHeight() * 100.0f; }
};

}  // namespace game
