#include "game/board/drag_surface.h"

#include "engine/core/transform.h"
#include "game/gameflow/g_mgr.h"
#include "game/levels/level_loader.h"

namespace game {
namespace {

// Slots stand 2 apart and are 2 wide, centred on their positions.
constexpr float kSlotSize = 2.0f;

}  // namespace

void DragSurface::Awake() {
  GMgr::OnLevelLoaded.Remove(this, &DragSurface::FitBoard);
  GMgr::OnLevelLoaded.Add(this, &DragSurface::FitBoard);
}

void DragSurface::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &DragSurface::FitBoard); }

void DragSurface::FitBoard() {
  engine::BoxCollider* surface = Surface.Get();
  const Level& level = LevelLoader::CurrentLevel;
  if (!surface) return;
  const float width = kSlotSize * static_cast<float>(level.Width) + 2.0f * kMargin;
  const float depth = kSlotSize * static_cast<float>(level.Height) + 2.0f * kMargin;
  // The top face is level with the slots' tops (world y 0).
  surface->GetTransform().SetPosition(glm::vec3(0.0f));
  surface->SetCenter({kSlotSize * 0.5f * static_cast<float>(level.Width - 1), -kThickness * 0.5f,
                      kSlotSize * 0.5f * static_cast<float>(level.Height - 1)});
  surface->SetSize({width, kThickness, depth});
}

}  // namespace game
