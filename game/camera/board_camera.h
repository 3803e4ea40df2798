#pragma once
// BoardCamera: keeps the whole board of the current level in view. On every level load it
// tilts its camera down over the board and backs off until every column and row fits, with
// room below the merge row for the offered group. The camera framing by aspect-ratio class
// refines this later; until then this simple fit works at every board size.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {
class Transform;
}

namespace game {

class BoardCamera final : public engine::Component {
 public:
  static constexpr float kPitchDegrees = 58.0f;
  // World units kept free around the board, and below it for the offer.
  static constexpr float kSideMargin = 0.6f;
  static constexpr float kOfferDepth = 4.0f;

  engine::Ref<engine::Camera> Camera;
  // Where the offered group rests: moved under the middle of the board on every fit.
  engine::Ref<engine::Transform> RestPoint;

  void Awake() override;
  void OnDestroy() override;
  // Frames LevelLoader::CurrentLevel.
  void FitBoard();
};

}  // namespace game
