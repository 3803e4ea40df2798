#pragma once
// GameSceneRenderTest: the real game's scenes drawn offscreen at a screen size of the test's
// choosing, over recording services (publisher SDK, haptics) and a reachable network, on a
// profile whose tutorial is done. Every static of the game is cleared before and after, so no
// handler of an earlier test runs.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/local_network_reachability.h"
#include "engine/services/recording_haptics.h"
#include "engine/services/recording_publisher_sdk.h"
#include "engine/services/services.h"
#include "engine/services/services_driver.h"
#include "game/persistence/storage.h"
#include "game/scenes/game_scenes.h"
#include "render/offscreen_fixture.h"
#include "tests/game/game_services_fixture.h"

namespace test {

class GameSceneRenderTest : public OffscreenTest {
 protected:
  GameSceneRenderTest() {
    ResetGameStatics();
    engine::Services::Reset();
    publisher_ = &engine::Services::Install<engine::RecordingPublisherSdk>();
    engine::Services::Install<engine::RecordingHaptics>();
    engine::Services::Install<engine::LocalNetworkReachability>();
    engine::ServicesDriver::Ensure(runtime.GetWorld());
    game::Storage::TutorialEnabled.Set(false);
  }

  ~GameSceneRenderTest() override {
    runtime.GetWorld().DestroyAll();
    engine::Services::Reset();
    ResetGameStatics();
  }

  // For SetUp: the offscreen target at width x height, one frame drawn, the game's scenes
  // registered (none loaded yet).
  void OpenScreen(int width, int height) {
    OffscreenTest::SetUp();
    if (HasFatalFailure()) return;
    Sdl().SetTargetSize(width, height);
    runtime.RunFrames(1);
    game::RegisterGameScenes(runtime);
  }

  engine::RecordingPublisherSdk& Publisher() { return *publisher_; }

  // Saves the last frame drawn as `fileName` in $KORVEX_SHOT_DIR (the temporary folder without
  // it) and says where, so that a run's pictures can be looked at.
  void KeepFrame(const std::string& fileName) {
    const char* folder = std::getenv("KORVEX_SHOT_DIR");
    const std::filesystem::path dir = folder && *folder ? folder : std::filesystem::temp_directory_path();
    const std::string path = (dir / fileName).string();
    ASSERT_EQ(Sdl().SaveScreenshot(path), "");
    std::printf("screenshot: %s\n", path.c_str());
  }

 private:
  engine::RecordingPublisherSdk* publisher_ = nullptr;
};

}  // namespace test
