/*
 * Hands out layer numbers 0 to 31 to names on demand from one shared table, in which an empty
 * string marks a free slot. Looking up a name can therefore register it, and GetMask does so
 * through NameToLayer.
 */
#include "engine/core/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  // A new name takes the lowest free slot, so its number depends on the order of first use.
  for (int i = 1; i < 32; ++i) {
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  }
  Log::Error("no free layer for \"{}\"", name);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    const int layer = NameToLayer(name);
    // A name that found no slot comes back as -1, and shifting by that would be undefined.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
