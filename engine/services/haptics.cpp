/*
 * Maps each haptic preset to a fixed name spelled like its enumerator.
 */
#include "engine/services/haptics.h"

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::Rigid: return "Rigid";
    case HapticPreset::Soft: return "Soft";
  }
  // Reached only by a value outside the enumerators; with no default case above, compilers can
  // warn when a new preset lacks a name.
  return "Unknown";
}

}  // namespace engine
