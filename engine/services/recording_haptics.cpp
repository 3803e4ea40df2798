/*
 * Turns each haptic request into one log entry, with numbers spelled by CallArg, so an intensity
 * of 1.0f reads "1". Requests are logged whatever the support switches say.
 */
#include "engine/services/recording_haptics.h"

#include <string>

namespace engine {

void RecordingHaptics::PlayPreset(HapticPreset preset) {
  calls_.Record("PlayPreset", {std::string(HapticPresetName(preset))});
}

void RecordingHaptics::PlayTransient(float intensity, float sharpness) {
  calls_.Record("PlayTransient", {CallArg(intensity), CallArg(sharpness)});
}

void RecordingHaptics::PlayContinuous(float intensity, float sharpness, float durationSeconds) {
  calls_.Record("PlayContinuous", {CallArg(intensity), CallArg(sharpness), CallArg(durationSeconds)});
}

void RecordingHaptics::Stop() { calls_.Record("Stop"); }

}  // namespace engine
