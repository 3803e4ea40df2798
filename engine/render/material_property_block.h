#pragma once
// MaterialPropertyBlock: per-renderer values that override its material's ones without making
// a new material (so the renderer stays in its material's instanced batch). "_BaseColor" is
// the one the shaders read; other names are kept for game code that reads them back.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  static constexpr std::string_view BaseColorName = "_BaseColor";

  void SetColor(std::string_view name, Color color);
  std::optional<Color> GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const { return GetColor(name).has_value(); }
  void Clear();
  bool IsEmpty() const { return !baseColor_ && colors_.empty(); }

  // The fast path the renderer reads every frame for every instance.
  const std::optional<Color>& BaseColor() const { return baseColor_; }

 private:
  std::optional<Color> baseColor_;
  std::vector<std::pair<std::string, Color>> colors_;  // every name but "_BaseColor"
};

}  // namespace engine
