#pragma once
// IncrementalButtonType: the two permanent upgrades the start menu sells. The values are
// stored nowhere, but the names are part of the advert placements ("incremental_" + name).

#include <cstdint>
#include <string_view>

namespace game {

enum class IncrementalButtonType : int32_t {
  PowerIncremental = 0,  // merge cubes start higher
  MoneyMultiplier = 1,   // the level's coins pay out more
};

// "PowerIncremental", "MoneyMultiplier"; empty for any other value.
constexpr std::string_view IncrementalButtonTypeName(IncrementalButtonType type) {
  switch (type) {
    case IncrementalButtonType::PowerIncremental:
      return "PowerIncremental";
    case IncrementalButtonType::MoneyMultiplier:
      return "MoneyMultiplier";
  }
  return {};
}

}  // namespace game
