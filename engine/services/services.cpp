#include "engine/services/services.h"

#include "engine/core/game_object.h"
#include "engine/services/local_haptics.h"
#include "engine/services/local_network_reachability.h"
#include "engine/services/local_publisher_sdk.h"
#include "engine/services/local_url_opener.h"
#include "engine/services/services_driver.h"

namespace engine {
namespace {

struct Registry {
  std::unique_ptr<PublisherSdk> Publisher;
  std::unique_ptr<engine::Haptics> Haptics;
  std::unique_ptr<NetworkReachability> Network;
  std::unique_ptr<UrlOpener> Urls;
  // Not a Ref: it is read at program exit too, when the object table may be gone already.
  // The driver clears it on its way out, so it never dangles.
  ServicesDriver* Driver = nullptr;
};

Registry& R() {
  static Registry registry;
  return registry;
}

template <class Local, class Interface>
Interface& OrLocal(std::unique_ptr<Interface>& slot) {
  if (!slot) slot = std::make_unique<Local>();
  return *slot;
}

}  // namespace

PublisherSdk& Services::Publisher() { return OrLocal<LocalPublisherSdk>(R().Publisher); }
engine::Haptics& Services::Haptics() { return OrLocal<LocalHaptics>(R().Haptics); }
NetworkReachability& Services::Network() { return OrLocal<LocalNetworkReachability>(R().Network); }
UrlOpener& Services::Urls() { return OrLocal<LocalUrlOpener>(R().Urls); }

void Services::SetPublisher(std::unique_ptr<PublisherSdk> publisher) { R().Publisher = std::move(publisher); }
void Services::SetHaptics(std::unique_ptr<engine::Haptics> haptics) { R().Haptics = std::move(haptics); }
void Services::SetNetwork(std::unique_ptr<NetworkReachability> network) { R().Network = std::move(network); }
void Services::SetUrls(std::unique_ptr<UrlOpener> urls) { R().Urls = std::move(urls); }

void Services::InstallLocal(LocalPublisherSettings publisherSettings) {
  Install<LocalPublisherSdk>(std::move(publisherSettings));
  Install<LocalHaptics>();
  Install<LocalNetworkReachability>();
  Install<LocalUrlOpener>();
}

void Services::Reset() {
  // The SDK goes first: it may still ask the network service on its way out.
  R().Publisher.reset();
  R().Haptics.reset();
  R().Network.reset();
  R().Urls.reset();
}

// [SECTION] the driver

void Services::AttachDriver(ServicesDriver& driver) {
  if (!R().Driver) R().Driver = &driver;
}

void Services::DetachDriver(const ServicesDriver& driver) {
  if (R().Driver == &driver) R().Driver = nullptr;
}

const ServicesDriver* Services::Driver() { return R().Driver; }

World* Services::DriverWorld() { return R().Driver ? &R().Driver->GetGameObject().GetWorld() : nullptr; }

void Services::Tick(double realDeltaSeconds) { Publisher().Tick(realDeltaSeconds); }

}  // namespace engine
