#include "game/audio/vibration_mgr.h"

#include "engine/services/services.h"
#include "engine/runtime/time.h"
#include "game/util/game_settings.h"
#include "game/util/korvex_platform_utils.h"

namespace game {
namespace {

bool VibrationAllowed() {
  const GameSettings* settings = GameSettings::Instance();
  return settings && settings->VibrationEnabled;
}

}  // namespace

void VibrationMgr::VibrateTransient(float intensity, float sharpness) {
  if (KorvexPlatformUtils::isAndroid() || !VibrationAllowed()) return;
  engine::Services::Haptics().PlayTransient(intensity, sharpness);
}

float VibrationMgr::ThrottleDuration(VibrationThrottleType type) {
  return type == VibrationThrottleType::UnitAction ? 0.1f : 0.15f;
}

void VibrationMgr::VibrateThrottle(VibrationThrottleType type, float intensity) {
  if (KorvexPlatformUtils::isAndroid()) return;
  std::optional<float>& next = THROTTLE_TIMES[static_cast<size_t>(type)];
  if (!next) next = ThrottleDuration(type);
  const float now = engine::Time::GameTime();
  if (now <= *next) return;
  next = now + ThrottleDuration(type);
  VibrateTransient(intensity, intensity);
}

}  // namespace game
