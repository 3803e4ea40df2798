#pragma once
// Runtime: the running engine. It owns the clock, the routines, the world of objects, the
// templates and scenes, the physics, tweens and input, and the platform backend, and runs one
// frame in the fixed order the game depends on (see Frame). It stands above the other engine
// folders and hands each what it needs: the world gets the routines (and their clock) and, in
// its context, the physics world, the tweens and the input, which is how components reach
// them. There is one Runtime at a time; game code reaches it through the static helpers
// beside it (Time, Physics, Tweens, Prefs, Instantiate, ...) rather than passing it around.

#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/audio_output.h"
#include "engine/backend/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/routine_scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class Runtime {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;

  explicit Runtime(std::unique_ptr<Platform> platform = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // One frame that lasted realDelta seconds.
  void Frame(double realDelta);

  // [SECTION] headless driver, at the fixed step
  void RunFrames(int frames);
  void RunFor(double seconds);
  // Runs until the condition holds (checked after each frame); false if the limit came first.
  bool RunUntil(const std::function<bool()>& condition, double limitSeconds);

  // [SECTION] the game's own loop
  // Frames at the platform's pace (the measured wall time of each frame in a window, the
  // fixed step headless and offscreen) until the platform or the game asks to quit, `stop`
  // says so, or frames worth maxSeconds have run. Returns how many frames ran.
  long RunUntilQuit(std::optional<double> maxSeconds = std::nullopt, const std::function<bool()>& stop = {});
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const;

  Clock& GetClock() { return clock_; }
  RoutineScheduler& GetRoutines() { return routines_; }
  World& GetWorld() { return world_; }
  Templates& GetTemplates() { return templates_; }
  SceneManager& GetScenes() { return scenes_; }
  Platform& GetPlatform() { return *platform_; }
  // The saved profile; an in-memory store until the app installs the real one.
  KeyValueStore& GetStore() { return *store_; }
  void SetStore(std::unique_ptr<KeyValueStore> store);
  // Sound: silent and recording until the app installs a real output.
  AudioOutput& GetAudio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioOutput> audio);
  Input& GetInput() { return input_; }
  PhysicsWorld& GetPhysics() { return physics_; }
  TweenManager& GetTweens() { return tweens_; }

 private:
  std::unique_ptr<KeyValueStore> store_;
  Templates templates_;
  SceneManager scenes_;
  Clock clock_;
  Input input_;
  PhysicsWorld physics_;  // before world_: it outlives every collider
  RoutineScheduler routines_{clock_};
  World world_{routines_};
  TweenManager tweens_;  // after world_: objects' OnDestroy may still kill their tweens
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<AudioOutput> audio_;  // after the platform: it must close before SDL does
  bool quitRequested_ = false;
};

}  // namespace engine
