#include "engine/runtime/runtime.h"

#include <cassert>
#include <chrono>

#include "engine/backend/null/null_platform.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime(std::unique_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<NullPlatform>()) {
  assert(!gCurrent && "only one Runtime may exist at a time");
  gCurrent = this;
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

void Runtime::Frame(double realDelta) {
  clock_.BeginFrame(realDelta);
  // 1. Input: the OS events of this frame become the state every component reads.
  platform_->PollEvents(*this);
  // 2. Physics would step here; contacts raise trigger-enter before anyone's Update.
  // 3. Start, just before the first Update, for everything enabled since the last frame.
  world_.RunStarts();
  // 4. Update, in creation order.
  world_.RunUpdates();
  // 5. Routines: next-frame waits, timed waits and conditions resume after Update.
  routines_.ResumeTimed();
  // 6. Tweens would advance here, after Update and before LateUpdate.
  // 7. LateUpdate: cameras and followers see this frame's final positions.
  world_.RunLateUpdates();
  // 8. Render.
  platform_->Render(*this);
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

void Runtime::RunUntilQuit(double maxSeconds) {
  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  double elapsed = 0;
  while (!QuitRequested() && (maxSeconds <= 0 || elapsed < maxSeconds)) {
    double dt = kFixedStep;
    if (!platform_->FixedStep()) {
      const auto now = SteadyClock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    Frame(dt);
    elapsed += dt;
  }
}

}  // namespace engine
