#pragma once
// FlagDesigns: the flags of the countries PlayerNamePool hands out, each simplified to what
// reads at the size of a leaderboard row (about 40 x 27 points): the stripes, crosses,
// discs and stars stay, coats of arms become a plain disc or are left out.

#include <optional>
#include <string_view>

#include "engine/services/flag_design.h"

namespace engine {

class FlagDesigns {
 public:
  FlagDesigns() = delete;

  // The design of an ISO 3166-1 alpha-2 code, none for a code without one.
  static std::optional<FlagDesign> Find(std::string_view id);
};

}  // namespace engine
