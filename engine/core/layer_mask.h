#pragma once
// Layers by name: up to 32 named layers, and masks made of them. Layer 0 is "Default".
// Names are registered on first use so that content and code can name layers freely.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // registers the name if new; -1 when full
  static std::string LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t All = 0xFFFFFFFFu;
};

}  // namespace engine
