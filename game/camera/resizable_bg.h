#pragma once
// ResizableBG: fits a background (the scenery of a theme) to the board of the current level.
// Its pieces are slots the background template fills: the borders along the board's edges
// and the grounds under the player's and the enemy's rows are placed at the level's corners
// and stretched to its size, the finish line and its poles stand at the far edge; the
// scenery beyond (TopBG past the far edge, LeftBG and RightBG at its corners) is optional and
// only moved. The offer is centred under the board too.
//
// Everything is placed in board space (BoardSpace): the background's own object stands at
// board space's origin, so a piece placed in its parent's space (PlayerGround) lands on the
// board's near-left corner. The scales count board cells while cells are 2 units apart: the
// models are 2 units long for every unit of scale.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/camera/board_space.h"

namespace engine {
class Transform;
}

namespace game {

class ResizableBG final : public engine::Component {
 public:
  static constexpr glm::vec3 kBoardSpaceOrigin = BoardSpace::kOrigin;

  engine::Ref<engine::Transform> LeftBorder;
  engine::Ref<engine::Transform> RightBorder;
  engine::Ref<engine::Transform> PlayerGround;
  engine::Ref<engine::Transform> EnemyGround;
  engine::Ref<engine::Transform> FinishLeftPole;
  engine::Ref<engine::Transform> FinishRightPole;
  engine::Ref<engine::Transform> FinishPanel;
  engine::Ref<engine::Transform> TopBorder;
  engine::Ref<engine::Transform> BottomBorder;
  // Optional: a template may leave them empty.
  engine::Ref<engine::Transform> TopBG;
  engine::Ref<engine::Transform> LeftBG;
  engine::Ref<engine::Transform> RightBG;

  // Fits every piece to LevelLoader::CurrentLevel, in this order: the side borders, the far
  // and near borders, the two grounds, the poles, the finish panel, the offer, then the
  // optional scenery. Empty slots are skipped.
  void ResizeBG();

 private:
  static void Place(const engine::Ref<engine::Transform>& piece, glm::vec3 boardPoint);
  static void Stretch(const engine::Ref<engine::Transform>& piece, glm::vec3 scale);
  static void CentreOffer(float boardCentreX);
};

}  // namespace game
