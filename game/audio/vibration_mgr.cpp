#include "game/audio/vibration_mgr.h"

#include "engine/services/services.h"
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

}  // namespace game
