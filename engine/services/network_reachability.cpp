/*
 * Gives each reachability state a readable phrase, which the local publisher's debug panel prints.
 */
#include "engine/services/network_reachability.h"

namespace engine {

std::string_view ReachabilityName(Reachability reachability) {
  switch (reachability) {
    case Reachability::NotReachable: return "not reachable";
    case Reachability::ViaCarrierData: return "reachable via carrier data";
    case Reachability::ViaLocalAreaNetwork: return "reachable via local network";
  }
  // Covers values outside the three enumerators.
  return "unknown";
}

}  // namespace engine
