#pragma once
// ServicesDriver: the component that gives the platform services their frame and their
// world. It lives on one object that survives scene loads; its Update ticks the services with
// its world's unscaled frame time, so adverts count down and the connectivity watcher keeps
// watching while the game's time scale is 0. The app calls Ensure once the runtime exists (and
// a test in its set-up); without a driver the SDK never initialises and shows no cards. Only
// the driver the services attached to ticks them, so a second one cannot double their clocks.

#include "engine/core/component.h"

namespace engine {

class World;

class ServicesDriver final : public Component {
 public:
  static constexpr const char* kObjectName = "Services";

  // The driver of that world, made on first use.
  static ServicesDriver& Ensure(World& world);

  ~ServicesDriver() override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace engine
