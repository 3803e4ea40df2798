#include "engine/runtime/runtime.h"

#include <cassert>
#include <chrono>

#include "engine/audio/null_audio_output.h"
#include "engine/backend/null/null_platform.h"
#include "engine/store/memory_store.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime(std::unique_ptr<Platform> platform)
    : store_(std::make_unique<MemoryStore>()),
      platform_(platform ? std::move(platform) : std::make_unique<NullPlatform>()),
      audio_(std::make_unique<NullAudioOutput>()) {
  assert(!gCurrent && "only one Runtime may exist at a time");
  gCurrent = this;
  WorldContext& context = world_.GetContext();
  context.Provide(physics_);
  context.Provide(tweens_);
  context.Provide(input_);
}

Runtime::~Runtime() {
  // Objects go first, while routines, clock and templates still answer their OnDestroy.
  world_.DestroyAll();
  routines_.StopAll();
  gCurrent = nullptr;
}

Runtime& Runtime::Current() {
  assert(gCurrent && "no Runtime is running");
  return *gCurrent;
}

bool Runtime::HasCurrent() { return gCurrent != nullptr; }

void Runtime::SetAudio(std::unique_ptr<AudioOutput> audio) {
  if (audio) audio_ = std::move(audio);
}

void Runtime::SetStore(std::unique_ptr<KeyValueStore> store) {
  if (store) store_ = std::move(store);
}

void Runtime::Frame(double realDelta) {
  clock_.BeginFrame(realDelta);
  // 1. Input: the OS events of this frame become the state every component reads. The
  // backend only queues events (as tests and bots do between frames); BeginFrame comes after
  // it so that what the OS delivered now is seen now, not one frame late.
  platform_->PollEvents(*this);
  input_.BeginFrame();
  // 2. Physics: bodies move and trigger-enter is raised on the positions last frame's Updates
  // and tweens left, before anyone's Update, so this frame's Update already sees the hits.
  // It steps on game time: a frozen game moves no body, a sped-up one sweeps a longer move.
  physics_.Step(static_cast<float>(clock_.DeltaTime()));
  // 3. Start, just before the first Update, for everything enabled since the last frame.
  world_.RunStarts();
  // 4. Update, in creation order.
  world_.RunUpdates();
  // 5. Routines: next-frame waits, timed waits and conditions resume after Update.
  routines_.ResumeTimed();
  // 6. Tweens: after Update and routines, so they move from where game code left things this
  // frame; before LateUpdate, so cameras and followers see where the tweens put them.
  tweens_.Update(static_cast<float>(clock_.DeltaTime()), static_cast<float>(clock_.UnscaledDeltaTime()));
  // 7. LateUpdate: cameras and followers see this frame's final positions.
  world_.RunLateUpdates();
  // 8. Render.
  platform_->Render(*this);
  // Music fades run on unscaled time: a frozen game (time scale 0) still fades its music,
  // an unfocused one holds it.
  audio_->Update(static_cast<float>(clock_.UnscaledDeltaTime()));
  // 9. End-of-frame waits resume once the frame has been drawn.
  routines_.ResumeEndOfFrame();
  // 10. Destruction, deferred to here so that everything above saw a stable world.
  world_.FlushDestroyed();
  // A scene load asked for during the frame replaces the world only now.
  scenes_.ApplyPendingLoad(world_);
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame(kFixedStep);
}

void Runtime::RunFor(double seconds) {
  const auto frames = static_cast<int>(seconds / kFixedStep + 0.5);
  RunFrames(frames);
}

bool Runtime::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
  const auto limit = static_cast<long>(limitSeconds / kFixedStep + 0.5);
  for (long i = 0; i < limit; ++i) {
    if (condition()) return true;
    Frame(kFixedStep);
  }
  return condition();
}

bool Runtime::QuitRequested() const { return quitRequested_ || platform_->QuitRequested(); }

long Runtime::RunUntilQuit(std::optional<double> maxSeconds, const std::function<bool()>& stop) {
  using SteadyClock = std::chrono::steady_clock;
  // Sums of 1/60 s steps fall a hair short of whole seconds: 3 s is 180 frames, not 181.
  constexpr double kSlack = 1e-9;
  const bool fixedStep = platform_->FixedStep();
  auto last = SteadyClock::now();
  double played = 0;
  long frames = 0;
  while (!QuitRequested() && !(stop && stop()) && (!maxSeconds || played + kSlack < *maxSeconds)) {
    double dt = kFixedStep;
    if (!fixedStep) {
      const auto now = SteadyClock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    Frame(dt);
    played += dt;
    ++frames;
  }
  return frames;
}

}  // namespace engine
