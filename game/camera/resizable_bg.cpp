/*
 * Fits the borders, grounds, finish line and backdrop to the current level's board, and centres
 * the offer under it. ResizeBG moves its own object to the board space origin, then Place sends
 * the level's corner points through that transform to reach the world. Pieces that are not set are
 * skipped.
 */
#include "game/camera/resizable_bg.h"

#include "engine/core/transform.h"
#include "game/board/cube_spawner.h"
#include "game/board/slot_mgr.h"
#include "game/levels/level_loader.h"

namespace game {

void ResizableBG::Place(engine::Transform* piece, glm::vec3 boardPoint) const {
  if (piece) piece->SetPosition(GetTransform().TransformPoint(boardPoint));
}

// Changes only x, leaving the rest point's height and depth as they were. Does nothing if the
// board, its spawner or the rest point is missing.
void ResizableBG::CentreOffer(float boardCentreX) const {
  const SlotMgr* board = SlotMgr::Instance();
  const CubeSpawner* offer = board ? board->CubeSpawner.Get() : nullptr;
  engine::Transform* rest = offer ? offer->RestPoint.Get() : nullptr;
  if (!rest) return;
  glm::vec3 position = rest->Position();
  position.x = GetTransform().TransformPoint({boardCentreX, 0.0f, 0.0f}).x;
  rest->SetPosition(position);
}

void ResizableBG::ResizeBG() {
  const Level& level = LevelLoader::CurrentLevel;
  const glm::vec3 ll = level.LowerLeftCorner;
  const glm::vec3 lr = level.LowerRightCorner;
  const glm::vec3 ul = level.UpperLeftCorner;
  const glm::vec3 ur = level.UpperRightCorner;
  const auto w = static_cast<float>(level.Width);
  const auto h = static_cast<float>(level.Height);
  const auto p = static_cast<float>(level.PlayerAllowedHeight);
  const float c = (ul.x + ur.x) * 0.5f;
  const auto scale = [](const engine::Ref<engine::Transform>& piece, glm::vec3 s) {
    if (engine::Transform* t = piece.Get()) t->SetLocalScale(s);
  };

  // Must come first: Place and CentreOffer go through this transform, so moving it later would
  // leave world positions computed from the old one.
  GetTransform().SetPosition(kBoardSpaceOrigin);
  Place(LeftBorder.Get(), {ul.x, ul.y, (ll.z + ul.z) * 0.5f});
  // Scales count slots, not world units: a board 6 high gives 6 here, though it spans 12 units.
  scale(LeftBorder, {1.0f, 1.0f, h});
  Place(RightBorder.Get(), {ur.x, ur.y, (lr.z + ur.z) * 0.5f});
  scale(RightBorder, {1.0f, 1.0f, h});
  Place(TopBorder.Get(), {c, (ul.y + ur.y) * 0.5f, (ul.z + ur.z) * 0.5f});
  scale(TopBorder, {w + 0.5f, 1.0f, 1.0f});
  Place(BottomBorder.Get(), (ll + lr) * 0.5f);
  scale(BottomBorder, {w + 0.5f, 1.0f, 1.0f});
  if (engine::Transform* ground = PlayerGround.Get()) ground->SetLocalPosition(glm::vec3(0.0f));
  scale(PlayerGround, {w, 1.0f, p});
  Place(EnemyGround.Get(), ul);
  // The two grounds share out the height: 8 rows with 3 allowed to the player give 3 and 5.
  // PlayerAllowedHeight must not exceed Height, or this scale turns negative.
  scale(EnemyGround, {w, 1.0f, h - p});
  Place(FinishLeftPole.Get(), ul);
  Place(FinishRightPole.Get(), ur);
  Place(FinishPanel.Get(), {c, ul.y, ul.z});
  scale(FinishPanel, {w, 1.0f, 1.0f});
  CentreOffer(c);
  Place(TopBG.Get(), {c, ul.y, ul.z});
  Place(LeftBG.Get(), ul);
  Place(RightBG.Get(), ur);
}

}  // namespace game
