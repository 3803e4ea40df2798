#pragma once
// ServicesDriver: the component that gives the platform services their frame. It lives on
// one object that survives scene loads; its Update ticks the services with the frame's
// unscaled time, so adverts count down and the connectivity watcher keeps watching while
// the game's time scale is 0. The app calls Ensure once the runtime exists (and a test in
// its set-up); without a driver the SDK never initialises.

#include "engine/core/component.h"

namespace engine {

class ServicesDriver final : public Component {
 public:
  static constexpr const char* kObjectName = "Services";

  // The driver of the running world, made on first use.
  static ServicesDriver& Ensure();

  void Update() override;
};

}  // namespace engine
