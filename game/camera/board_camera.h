#pragma once
// BoardCamera: keeps the whole board of the current level and the offered group in view, clear
// of what is drawn over the game. On every level load, and whenever the screen changes size,
// it tilts its camera down over the board and places it so that everything from the far edge
// of the enemy rows down to the offer below the merge row fills the screen between the strips
// taken across its whole width (the advert banner along the bottom, the HUD's top bar), and
// keeps out of the other areas overlays cover (the cross-promotion tile in a corner): where
// the screen has room to spare the board first moves away from such an area, then, if that is
// not enough, it shrinks. The offer rests below the merge row with room for the tallest shape
// the offer has.
//
// The camera framing by screen class refines this later (and adds the HUD to the areas kept
// clear); until then this fit works at every board and screen size.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/services/service_card.h"
#include "engine/ui/rect.h"
#include "game/board/shapes_file.h"

namespace engine {
class Transform;
}

namespace game {

class BoardCamera final : public engine::Component {
 public:
  static constexpr float kPitchDegrees = 58.0f;
  // World units kept free beside the board and beyond its far edge.
  static constexpr float kSideMargin = 0.6f;
  // World units between the merge row's near edge and the offer's farthest cube.
  static constexpr float kOfferGap = 0.5f;
  // How tall a cube standing on a slot is with its number, and an offered cube at rest with
  // its (larger) number, in world units.
  static constexpr float kCubeHeight = 2.5f;
  static constexpr float kOfferHeight = 1.5f;
  // Kept between the board and an area kept clear, as a fraction of the screen's height.
  static constexpr float kClearance = 0.01f;

  engine::Ref<engine::Camera> Camera;
  // Where the offered group rests: moved under the middle of the board on every fit.
  engine::Ref<engine::Transform> RestPoint;
  // How far the offered shapes reach from the cube under the finger (CubeShapes::Span), in
  // cells: sideways, towards the player and towards the board.
  CubeShapes::CellSpan OfferCells;
  // Parts of the screen drawn over the game, placed as on the default canvas (1080 x 1920
  // reference units, width and height matched evenly), which neither the board nor the offer
  // may cover.
  std::vector<engine::CardRect> KeepClear;

  void Awake() override;
  void OnDestroy() override;
  // A resized screen needs a new fit (a window, or a test trying several screens).
  void LateUpdate() override;
  // Frames LevelLoader::CurrentLevel on the camera's present screen.
  void FitBoard();

 private:
  // Where an area of KeepClear lies on a screen of this many pixels (origin bottom-left).
  static engine::Rect AreaOnScreen(const engine::CardRect& area, glm::vec2 screen);
  // The part of the world the fit frames, as boxes (min and max corners).
  struct Box {
    glm::vec3 Min;
    glm::vec3 Max;
  };
  // The camera's screen in pixels less the strips of KeepClear, and the other areas.
  struct Screen {
    engine::Rect Play;
    std::vector<engine::Rect> KeepOut;
  };

  Screen ScreenLayout(const engine::Camera& camera) const;
  glm::vec3 PlaceRestPoint() const;
  // The board as one box per slot (each with a cube standing on it), then the offer, then the
  // board with its margins.
  std::vector<Box> FramedBoxes(glm::vec3 rest) const;
  // Projected bounds in pixels; false when a corner lies behind the camera.
  static bool Project(const engine::Camera& camera, const Box& box, engine::Rect& out);
  static bool ProjectAll(const engine::Camera& camera, const std::vector<Box>& boxes, engine::Rect& out);
  // The first area kept out of that a box touches, or none.
  static const engine::Rect* TouchedKeepOut(const engine::Camera& camera, const std::vector<Box>& boxes,
                                            const Screen& screen);
  void Place(float distance, float lift) const;

  glm::vec3 centre_{0.0f};
  glm::ivec2 fittedPixels_{0, 0};
};

}  // namespace game
