#pragma once
// LocalPublisherSettings: how the app sets up the local publisher SDK (where its files go, how
// long it takes to start, how long an advert runs). Kept apart from the SDK so that code
// installing services does not pull in the SDK's innards.

#include <chrono>
#include <filesystem>
#include <functional>

namespace engine {

struct LocalPublisherSettings {
  // Where analytics.jsonl is written and remote_config.json read; empty keeps no analytics.
  std::filesystem::path ProfileDir;
  // Real seconds from the first frame to the initialisation-finished notification.
  double InitDelaySeconds = 0.5;
  // Real seconds a full-screen advert counts down before it closes by itself.
  double AdvertSeconds = 3.0;
  // The local start gate lets every start through unless asked to play an offline device.
  bool BlockStartWhenOffline = false;
  // Tests pin the analytics timestamps; empty is the system clock.
  std::function<std::chrono::system_clock::time_point()> WallClock;
};

}  // namespace engine
