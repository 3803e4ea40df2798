#pragma once
// Templates: the template group of the Const asset (content/const.json, "templates"):
// names of registered templates.

#include <string>

namespace game::constants {

struct Templates {
  std::string buttonNormal;
  std::string buttonGlow;
};

}  // namespace game::constants
