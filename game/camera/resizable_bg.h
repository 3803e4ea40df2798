#pragma once
// ResizableBG: fits a background to the board of the current level. The pieces along the
// board's edges (the side borders, the grounds under the player's and the enemy's rows, the
// far and near borders, the finish line and its poles) are placed at the level's corners and
// stretched to its size; the scenery beyond (TopBG beyond the far edge, LeftBG and RightBG at
// its corners, each optional) is only moved, so every board is framed the same way whatever
// its width and height. The offer is centred under the board too.
//
// The corners are given in board space, which is the world moved so that the board's near-left
// corner is (0.5, 0, 0): slot (x, y) stands at (2x, 0, 2y) and spans the 2 units around it, so
// that corner lies at world (-1, 0, -1). The background's own object stands at board space's
// origin, and the pieces are placed in its space. Their models are 2 units long for every unit
// of scale, since the scales count board cells.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

class ResizableBG final : public engine::Component {
 public:
  // Where board space's origin lies in the world.
  static constexpr glm::vec3 kBoardSpaceOrigin{-1.5f, 0.0f, -1.0f};

  engine::Ref<engine::Transform> LeftBorder;
  engine::Ref<engine::Transform> RightBorder;
  engine::Ref<engine::Transform> TopBorder;
  engine::Ref<engine::Transform> BottomBorder;
  // Placed in its parent's space (at its origin), which the template puts at the board's
  // near-left corner.
  engine::Ref<engine::Transform> PlayerGround;
  engine::Ref<engine::Transform> EnemyGround;
  engine::Ref<engine::Transform> FinishLeftPole;
  engine::Ref<engine::Transform> FinishRightPole;
  engine::Ref<engine::Transform> FinishPanel;
  // Optional.
  engine::Ref<engine::Transform> TopBG;
  engine::Ref<engine::Transform> LeftBG;
  engine::Ref<engine::Transform> RightBG;

  // Fits the pieces to LevelLoader::CurrentLevel, in the order of the fields above with the
  // offer after the finish panel; pieces left empty are skipped.
  void ResizeBG();

 private:
  // Puts the piece at a point of board space (the background's own space).
  void Place(engine::Transform* piece, glm::vec3 boardPoint) const;
  // The offer rests under the middle of the board, wherever the camera fit puts the camera.
  void CentreOffer(float boardCentreX) const;
};

}  // namespace game
