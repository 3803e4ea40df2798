#include "game/camera/resizable_bg.h"

#include "engine/core/transform.h"
#include "game/board/cube_spawner.h"
#include "game/board/slot_mgr.h"
#include "game/levels/level_loader.h"

namespace game {

void ResizableBG::Place(const engine::Ref<engine::Transform>& piece, glm::vec3 boardPoint) {
  if (engine::Transform* t = piece.Get()) t->SetPosition(BoardSpace::ToWorld(boardPoint));
}

void ResizableBG::Stretch(const engine::Ref<engine::Transform>& piece, glm::vec3 scale) {
  if (engine::Transform* t = piece.Get()) t->SetLocalScale(scale);
}

void ResizableBG::CentreOffer(float boardCentreX) {
  const SlotMgr* board = SlotMgr::Instance();
  const CubeSpawner* offer = board ? board->CubeSpawner.Get() : nullptr;
  engine::Transform* rest = offer ? offer->RestPoint.Get() : nullptr;
  if (!rest) return;
  glm::vec3 position = rest->Position();
  position.x = BoardSpace::ToWorld({boardCentreX, 0.0f, 0.0f}).x;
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

  GetTransform().SetPosition(BoardSpace::kOrigin);
  Place(LeftBorder, {ul.x, ul.y, (ll.z + ul.z) * 0.5f});
  Stretch(LeftBorder, {1.0f, 1.0f, h});
  Place(RightBorder, {ur.x, ur.y, (lr.z + ur.z) * 0.5f});
  Stretch(RightBorder, {1.0f, 1.0f, h});
  Place(TopBorder, {c, (ul.y + ur.y) * 0.5f, (ul.z + ur.z) * 0.5f});
  Stretch(TopBorder, {w + 0.5f, 1.0f, 1.0f});
  Place(BottomBorder, (ll + lr) * 0.5f);
  Stretch(BottomBorder, {w + 0.5f, 1.0f, 1.0f});
  if (engine::Transform* ground = PlayerGround.Get()) ground->SetLocalPosition(glm::vec3(0.0f));
  Stretch(PlayerGround, {w, 1.0f, p});
  Place(EnemyGround, ul);
  Stretch(EnemyGround, {w, 1.0f, h - p});
  Place(FinishLeftPole, ul);
  Place(FinishRightPole, ur);
  Place(FinishPanel, {c, ul.y, ul.z});
  Stretch(FinishPanel, {w, 1.0f, 1.0f});
  CentreOffer(c);
  Place(TopBG, {c, ul.y, ul.z});
  Place(LeftBG, ul);
  Place(RightBG, ur);
}

}  // namespace game
