#pragma once
// ScreenFit: makes sure a virtual camera, placed from the authored tables, shows the whole
// board on the screen it is drawn to now, clear of what is drawn over the game.
//
// The tables (CameraOffset) are authored for the phones of each screen class, and on those
// the camera stays exactly where they put it. A screen of no known phone shape (a landscape
// or square window, a very tall or an odd phone: KorvexPlatformUtils answers RATIO_2_2) is
// fitted instead, and so is any screen where the table's place would cut something off or
// put it under an overlay: keeping its tilt and its x, the camera moves along its view and
// up or down until everything from the far edge of the enemy rows down to the offer fills
// the screen between the strips across its whole width (the advert banner along the bottom,
// the HUD's top bar), and keeps out of the other areas overlays cover (the cross-promotion
// tile, the unit counter, the menu's start control): where the screen has room to spare the
// board first moves away from such an area, then, if that is not enough, it shrinks.
//
// It fits on every level load, after the table has placed the camera, and again from the
// table whenever the screen changes size (a window resized, a phone turned). The game
// camera's fit also places the offer's rest point, which it frames.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/virtual_camera.h"
#include "engine/services/service_card.h"
#include "engine/ui/rect.h"
#include "game/board/shapes_file.h"

namespace engine {
class Transform;
}

namespace game {

class ScreenFit final : public engine::Component {
 public:
  // World units kept free beside the board and beyond its far edge.
  static constexpr float kSideMargin = 0.6f;
  // How tall a cube standing on a slot is with its number, in world units.
  static constexpr float kCubeHeight = 2.5f;
  // Kept between the board and an area kept clear, as a fraction of the screen's height.
  static constexpr float kClearance = 0.01f;

  // Where the offered group rests, placed on every fit and framed with the board; none for a
  // camera that does not show the offer (the start menu's).
  engine::Ref<engine::Transform> RestPoint;
  // How far the offered shapes reach from the cube under the finger (CubeShapes::Span).
  CubeShapes::CellSpan OfferCells;
  // Parts of the screen drawn over the game, placed as on the default canvas (1080 x 1920
  // reference units, width and height matched evenly), which nothing framed may cover.
  std::vector<engine::CardRect> KeepClear;

  void Awake() override;
  void OnDestroy() override;
  // A screen of another size: placed from the table again, then fitted.
  void Update() override;

  // The table's place again (CameraOffset, then the merge row's centring), then Fit.
  void Refit();
  // Keeps the present place when it frames everything on a phone of a known shape, else
  // fits; does nothing before a level is loaded.
  void Fit();
  // The last fit left the camera where the table put it.
  bool KeptTable() const { return keptTable_; }

 private:
  struct Box {
    glm::vec3 Min;
    glm::vec3 Max;
  };
  // The screen in pixels less the strips of KeepClear, and the other areas.
  struct Layout {
    glm::vec2 Pixels;
    engine::Rect Play;
    std::vector<engine::Rect> KeepOut;
  };

  static engine::Rect AreaOnScreen(const engine::CardRect& area, glm::vec2 screen);
  Layout ScreenLayout(glm::vec2 pixels) const;
  // One box per slot (with a cube standing on it), then the offer (when framed), then the
  // board with its margins.
  std::vector<Box> FramedBoxes() const;
  bool Project(const Box& box, glm::vec2 pixels, engine::Rect& out) const;
  bool ProjectAll(const std::vector<Box>& boxes, glm::vec2 pixels, engine::Rect& out) const;
  const engine::Rect* TouchedKeepOut(const std::vector<Box>& boxes, const Layout& layout) const;
  bool Clear(const std::vector<Box>& boxes, const Layout& layout) const;
  void Solve(const std::vector<Box>& boxes, const Layout& layout);
  void Place(glm::vec3 centre, float distance, float lift);

  engine::Ref<engine::VirtualCamera> camera_;
  glm::ivec2 fittedPixels_{0, 0};
  bool keptTable_ = false;
};

}  // namespace game
