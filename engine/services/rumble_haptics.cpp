/*
 * Turns each request into a Rumble value and passes it through Play, which looks for a motor
 * afresh, so one that becomes available between two calls can be picked by the next.
 */
#include "engine/services/rumble_haptics.h"

#include <utility>

namespace engine {

RumbleHaptics::RumbleHaptics(std::vector<std::unique_ptr<RumbleMotor>> motors) : motors_(std::move(motors)) {}

void RumbleHaptics::PlayPreset(HapticPreset preset) { Play(Rumble::ForPreset(preset)); }

void RumbleHaptics::PlayTransient(float intensity, float sharpness) {
  Play(Rumble::ForTransient(intensity, sharpness));
}

void RumbleHaptics::PlayContinuous(float intensity, float sharpness, float durationSeconds) {
  Play(Rumble::ForContinuous(intensity, sharpness, durationSeconds));
}

void RumbleHaptics::Stop() {
  // Which motor played last is not remembered, and the first available one may have changed since,
  // so all are asked.
  for (const auto& motor : motors_)
    if (motor->Available()) motor->Stop();
}

bool RumbleHaptics::IsSupported() const { return FirstAvailable() != nullptr; }

void RumbleHaptics::Play(const Rumble& rumble) {
  if (RumbleMotor* motor = FirstAvailable()) motor->Play(rumble);
  else ++dropped_;
}

RumbleMotor* RumbleHaptics::FirstAvailable() const {
  for (const auto& motor : motors_)
    if (motor->Available()) return motor.get();
  return nullptr;
}

}  // namespace engine
