#pragma once
// GameServicesTest: a fresh Runtime with the recording publisher SDK and haptics, a network
// the test can drop, a services driver, the default screen and application settings, and
// every static the game flow keeps (notifications, flags, counters) emptied before and after
// the test, so that no handler of one test is ever called by the next.

#include <string>

#include "engine/core/app_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "engine/ui/ui_text.h"
#include "game/audio/vibration_mgr.h"
#include "game/board/slot_mgr.h"
#include "game/devtools/developer_tools.h"
#include "game/economy/incremental_button.h"
#include "game/enemies/enemy_cube.h"
#include "game/enemies/enemy_cube_mgr.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/ui_mouse_controller.h"
#include "game/levels/level_loader.h"
#include "game/levels/obstacle_merge.h"
#include "game/units/unit.h"
#include "game/units/units_mgr.h"
#include "support/runtime_fixture.h"

namespace test {

// Every static the game keeps (notifications, flags, counters) back as at start-up, so that
// no handler of one test is ever called by the next. Also for fixtures on other backends.
inline void ResetGameStatics() {
  using game::GMgr;
  for (auto* event : {&GMgr::PlayerDoneEvent, &GMgr::TurnStartedEvent, &GMgr::TurnFinishedEvent,
                      &GMgr::TurnEndedEvent, &GMgr::OnLevelLoaded, &GMgr::AfterLevelLoad, &GMgr::GameStarted,
                      &GMgr::OnLevelEnded, &GMgr::MoneyEarnedChangedEvent})
    event->Clear();
  game::EnemyCube::CubeDestroyedEvent.Clear();
  game::IncrementalButton::OnAnyUpgradeBoughtEv.Clear();
  game::EnemyCubeMgr::CubesOnLevelChanged.Clear();
  GMgr::BonusLevelLoaded = false;
  game::UnitsMgr::ExistingUnits = 0;
  game::UnitsMgr::UnitsLaunched = 0;
  game::Unit::nextSplashSound = 0.0f;
  game::DeveloperTools::DebugMode = false;
  game::LevelLoader::CurrentLevel = game::Level();
  engine::Screen::Reset();
  engine::AppSettings::Reset();
  engine::Log::SetEnabled(true);
  game::VibrationMgr::ResetThrottles();
  game::SlotMgr::RoundNumber = 0;
  game::ObstacleMerge::nextSplashSound = 0.0f;
  game::UIMouseController::PressedDown = false;
  game::UIMouseController::OnPressedButton.Clear();
  game::UIMouseController::OnReleasedButton.Clear();
}

class GameServicesTest : public RuntimeTest {
 protected:
  GameServicesTest() {
    ResetStatics();
    engine::Services::Reset();
    sdk = &engine::Services::Install<engine::RecordingPublisherSdk>();
    haptics = &engine::Services::Install<engine::RecordingHaptics>();
    network = &engine::Services::Install<engine::LocalNetworkReachability>();
    engine::ServicesDriver::Ensure(runtime.GetWorld());
  }

  ~GameServicesTest() override {
    // The objects go while the services they unsubscribe from are still the test's.
    runtime.GetWorld().DestroyAll();
    engine::Services::Reset();
    ResetStatics();
  }

  static void ResetStatics() { ResetGameStatics(); }

  // A dialog template in the "Dialogs" folder: the dialog component, plus whatever `extra`
  // adds to it (its labels).
  template <class T, class Extra>
  void RegisterDialog(Extra extra) {
    runtime.GetTemplates().Register(T::kTemplateName, [extra](engine::GameObject& root) {
      T& dialog = root.AddComponent<T>();
      extra(root, dialog);
    });
    runtime.GetTemplates().AddToFolder("Dialogs", T::kTemplateName);
  }
  template <class T>
  void RegisterDialog() {
    RegisterDialog<T>([](engine::GameObject&, T&) {});
  }

  static engine::UiText& AddLabel(engine::GameObject& parent, std::string name) {
    return engine::NewObject(std::move(name), &parent.GetTransform()).AddComponent<engine::UiText>();
  }

  engine::RecordingPublisherSdk* sdk = nullptr;
  engine::RecordingHaptics* haptics = nullptr;
  engine::LocalNetworkReachability* network = nullptr;
};

}  // namespace test
