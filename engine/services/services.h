#pragma once
// Services: the engine's one registry of platform services — the publisher SDK, haptics,
// network reachability and opening web addresses. Game code reaches the current ones through
// the static accessors (Services::Publisher().ShowBanner()); the app installs the local
// implementations at start, a test installs recording ones. A service nobody installed is
// the local one with default settings, so an accessor never hands out nothing.
//
// The services run every frame through Tick, which the ServicesDriver component calls (see
// services_driver.h); the driver's world is also where the local SDK shows its cards and
// whose clock the recording services stamp their calls with. Hold no reference to a service
// across an install or Reset: the old one is gone then.

#include <concepts>
#include <memory>
#include <utility>

#include "engine/services/haptics.h"
#include "engine/services/local_publisher_settings.h"
#include "engine/services/network_reachability.h"
#include "engine/services/publisher_sdk.h"
#include "engine/services/url_opener.h"

namespace engine {

class ServicesDriver;
class World;

class Services {
 public:
  static PublisherSdk& Publisher();
  static engine::Haptics& Haptics();
  static NetworkReachability& Network();
  static UrlOpener& Urls();

  // [SECTION] installing; null puts the local default back
  static void SetPublisher(std::unique_ptr<PublisherSdk> publisher);
  static void SetHaptics(std::unique_ptr<engine::Haptics> haptics);
  static void SetNetwork(std::unique_ptr<NetworkReachability> network);
  static void SetUrls(std::unique_ptr<UrlOpener> urls);

  // Makes a T, installs it in the slot its interface names and returns it:
  // auto& sdk = Services::Install<RecordingPublisherSdk>();
  template <class T, class... Args>
  static T& Install(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& installed = *service;
    if constexpr (std::derived_from<T, PublisherSdk>) SetPublisher(std::move(service));
    else if constexpr (std::derived_from<T, engine::Haptics>) SetHaptics(std::move(service));
    else if constexpr (std::derived_from<T, NetworkReachability>) SetNetwork(std::move(service));
    else {
      static_assert(std::derived_from<T, UrlOpener>, "not a service interface");
      SetUrls(std::move(service));
    }
    return installed;
  }

  // What the app runs with: every local implementation, the SDK writing to this profile.
  static void InstallLocal(LocalPublisherSettings publisherSettings);
  // Drops every installed service (tests, between runs); the driver stays.
  static void Reset();

  // [SECTION] the driver
  // The first driver to wake drives the services; another takes over only once it has gone.
  static void AttachDriver(ServicesDriver& driver);
  static void DetachDriver(const ServicesDriver& driver);
  static const ServicesDriver* Driver();
  // The driver's world, or null while no driver runs (no cards are shown then).
  static World* DriverWorld();

  // Once per frame, by the driver, with the frame's unscaled time.
  static void Tick(double realDeltaSeconds);
};

}  // namespace engine
