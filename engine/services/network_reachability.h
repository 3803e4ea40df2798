#pragma once
// NetworkReachability: how the device could reach the internet right now, as the platform
// reports it. It says nothing about whether a server answers; the game only asks "is there a
// network at all" (the no-connection messages, the connectivity watcher).

#include <string_view>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

std::string_view ReachabilityName(Reachability reachability);

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual Reachability Current() const = 0;
  bool IsReachable() const { return Current() != Reachability::NotReachable; }
};

}  // namespace engine
