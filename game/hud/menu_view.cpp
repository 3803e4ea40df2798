/*
 * Switches between menu and play by swapping two camera priorities and toggling the panel and the
 * floor decal. A level load brings the menu in; StartGame asks the publisher's gate, whose
 * callback puts the menu away and then starts the level.
 */
#include "game/hud/menu_view.h"

#include "engine/render/virtual_camera.h"
#include "engine/services/services.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/level_start.h"

namespace game {

void MenuView::Awake() {
  GMgr::OnLevelLoaded.Remove(this, &MenuView::ShowMenu);
  GMgr::OnLevelLoaded.Add(this, &MenuView::ShowMenu);
}

void MenuView::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &MenuView::ShowMenu); }

void MenuView::ShowMenu() {
  SetPriorities(kIdlePriority, kLivePriority);
  if (engine::GameObject* panel = menuPanel.Get()) panel->SetActive(true);
  if (engine::GameObject* decal = WhiteFloorDecal.Get()) decal->SetActive(false);
}

void MenuView::StartGame() {
  if (startPending_) return;
  // Set before the gate is asked, because the callback clears it: were the gate to answer at once,
  // setting it afterwards would leave it true and block every later start.
  startPending_ = true;
  engine::PublisherSdk& sdk = engine::Services::Publisher();
  sdk.HideCrossPromotion();
  // The gate may open long after this scene has gone.
  engine::Ref<MenuView> self = this;
  sdk.RunWhenStartAllowed([self] {
    if (MenuView* menu = self.Get()) menu->OnStartAllowed();
  });
}

void MenuView::OnStartAllowed() {
  startPending_ = false;
  SetPriorities(kLivePriority, kIdlePriority);
  if (engine::GameObject* panel = menuPanel.Get()) panel->SetActive(false);
  if (engine::GameObject* decal = WhiteFloorDecal.Get()) decal->SetActive(true);
  LevelStart::StartGame();
}

void MenuView::SetPriorities(int game, int menu) {
  if (engine::VirtualCamera* camera = GameCamera.Get()) camera->Priority = game;
  if (engine::VirtualCamera* camera = MenuCamera.Get()) camera->Priority = menu;
}

}  // namespace game
