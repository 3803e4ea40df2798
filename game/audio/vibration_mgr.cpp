/*
 * Passes haptic requests on to the engine's haptics service, after asking the player's setting.
 * Kinds are turned into presets by ToType and played by PlayPreset, while a throttled request must
 * first get past its channel's time and then goes on to VibrateTransient. The channel times are
 * static, so callers sharing a channel hold each other back.
 */
#include "game/audio/vibration_mgr.h"

#include "engine/runtime/time.h"
#include "engine/services/services.h"
#include "game/util/game_settings.h"
#include "game/util/korvex_platform_utils.h"

namespace game {
namespace {

// With no settings object the answer is no, so nothing starts to vibrate until one exists.
bool VibrationAllowed() {
  const GameSettings* settings = GameSettings::Instance();
  return settings && settings->VibrationEnabled;
}

// Does not ask the setting, so that a running VibrateContinously is not cut short; callers ask it
// first.
void PlayPreset(VibrationType type) {
  if (const std::optional<engine::HapticPreset> preset = VibrationMgr::ToType(type))
    engine::Services::Haptics().PlayPreset(*preset);
}

}  // namespace

float VibrationMgr::ThrottleDuration(VibrationThrottleType type) {
  return type == VibrationThrottleType::UnitAction ? 0.1f : 0.15f;
}

std::optional<engine::HapticPreset> VibrationMgr::ToType(VibrationType type) {
  using engine::HapticPreset;
  switch (type) {
    case VibrationType::Selection: return HapticPreset::Selection;
    case VibrationType::Success: return HapticPreset::Success;
    case VibrationType::Warning: return HapticPreset::Warning;
    case VibrationType::Failure: return HapticPreset::Failure;
    case VibrationType::LightImpact: return HapticPreset::LightImpact;
    case VibrationType::MediumImpact: return HapticPreset::MediumImpact;
    case VibrationType::HeavyImpact: return HapticPreset::HeavyImpact;
    case VibrationType::None: return std::nullopt;
  }
  return HapticPreset::Failure;
}

void VibrationMgr::Vibrate(VibrationType type) {
  if (VibrationAllowed()) PlayPreset(type);
}

void VibrationMgr::VibrateTransient(float intensity, float sharpness) {
  if (KorvexPlatformUtils::isAndroid() || !VibrationAllowed()) return;
  engine::Services::Haptics().PlayTransient(intensity, sharpness);
}

void VibrationMgr::VibrateThrottle(VibrationThrottleType type, float intensity) {
  if (KorvexPlatformUtils::isAndroid()) return;
  std::optional<float>& next = THROTTLE_TIMES[static_cast<size_t>(type)];
  // For UnitAction, a first call at 0.05 s sets 0.1 and is dropped; a first call at 0.3 s fires
  // and moves the time to 0.4.
  if (!next) next = ThrottleDuration(type);
  const float now = engine::Time::GameTime();
  if (now <= *next) return;
  next = now + ThrottleDuration(type);
  VibrateTransient(intensity, intensity);
}

engine::Routine VibrationMgr::VibrateContinously(VibrationType type, int32_t count, float delay, float initialDelay) {
  if (!VibrationAllowed()) co_return;
  co_await engine::WaitForSeconds{initialDelay};
  for (int32_t i = 0; i < count; ++i) {
    PlayPreset(type);
    // The wait follows the last preset as well: with count 3 and delay 0.2 the routine ends about
    // 0.6 s after the first preset.
    co_await engine::WaitForSeconds{delay};
  }
}

void VibrationMgr::ContinousHaptic(float intensity, float sharpness, float duration) {
  if (!VibrationAllowed()) return;
  engine::Haptics& haptics = engine::Services::Haptics();
  if (haptics.SupportsContinuous()) haptics.PlayContinuous(intensity, sharpness, duration);
  else haptics.PlayPreset(engine::HapticPreset::Selection);
}

void VibrationMgr::StopContinousHaptic() { engine::Services::Haptics().Stop(); }

}  // namespace game
