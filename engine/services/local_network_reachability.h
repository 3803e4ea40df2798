#pragma once
// LocalNetworkReachability: the desktop and headless answer. A desktop build has no cheap,
// honest way to learn about the network without touching it, and nothing in the game needs
// more than "there is one", so it reports the local network as always reachable. Tests and
// the developer tools flip it to play a lost or regained connection.

#include "engine/services/network_reachability.h"

namespace engine {

class LocalNetworkReachability final : public NetworkReachability {
 public:
  Reachability Current() const override { return current_; }
  void SetReachability(Reachability reachability) { current_ = reachability; }

 private:
  Reachability current_ = Reachability::ViaLocalAreaNetwork;
};

}  // namespace engine
