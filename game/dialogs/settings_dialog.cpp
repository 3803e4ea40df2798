/*
 * Applies the card's switches, opens outside pages and times the hidden long press. SetSound and
 * SetVibration write the store, the live GameSettings and the icon together, so the toggles just
 * pass the opposite of the current value. The long press is armed by ToggleDeveloperModeSetByUser
 * and watched by Update, which drops it on release or flips the mode once the time is up.
 */
#include "game/dialogs/settings_dialog.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/runtime/prefs.h"
#include "engine/runtime/time.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "game/audio/audio_manager.h"
#include "game/board/controls.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/screen_text_animation.h"
#include "game/persistence/storage.h"
#include "game/util/const.h"
#include "game/util/game_settings.h"
#include "game/util/korvex_constants.h"

namespace game {
namespace {

void Tint(const engine::Ref<engine::UiImage>& icon, bool enabled) {
  if (engine::UiImage* image = icon.Get())
    image->Color = enabled ? Const::Colors().settings_icon_active : Const::Colors().settings_icon_inactive;
}

// The live settings win; the stored value serves when there is no GameSettings.
bool CurrentSound() {
  const GameSettings* settings = GameSettings::Instance();
  return settings ? settings->SoundEnabled : Storage::SoundEnabled.Value();
}

bool CurrentVibration() {
  const GameSettings* settings = GameSettings::Instance();
  return settings ? settings->VibrationEnabled : Storage::VibrationEnabled.Value();
}

}  // namespace

void SettingsDialog::OnCreate() {
  // Setting the value it already has paints the icon, and also brings the store in line with the
  // live settings.
  SetSound(CurrentSound());
  SetVibration(CurrentVibration());
}

// [SECTION] sound and vibration

void SettingsDialog::SetSound(bool enabled) {
  Storage::SoundEnabled.Set(enabled);
  if (GameSettings* settings = GameSettings::Instance()) settings->SoundEnabled = enabled;
  Tint(soundIcon, enabled);
}

void SettingsDialog::SetVibration(bool enabled) {
  Storage::VibrationEnabled.Set(enabled);
  if (GameSettings* settings = GameSettings::Instance()) settings->VibrationEnabled = enabled;
  Tint(vibrationIcon, enabled);
}

void SettingsDialog::ToggleSound() {
  SetSound(!CurrentSound());
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  // Reads the state after the switch, so true here means sound has just come on.
  if (CurrentSound()) audio->PlayMusic(false);
  else audio->StopMusic(true);
}

void SettingsDialog::ToggleVibration() { SetVibration(!CurrentVibration()); }

// [SECTION] the publisher's and the maker's pages

void SettingsDialog::Settings_PrivacyPolicyClicked() {
  engine::PublisherSdk& sdk = engine::Services::Publisher();
  sdk.HideCrossPromotion();
  // The screen may close after this scene has gone: the callback asks for the manager anew.
  sdk.ShowPrivacySettings([] {
    const GMgr* game = GMgr::Instance();
    // Cross promotion comes back only if the level has ended by then; otherwise it stays hidden
    // after the privacy screen.
    if (game && game->LevelEnded) engine::Services::Publisher().ShowCrossPromotion();
  });
}

void SettingsDialog::LikeUsClicked() { engine::Services::Urls().Open(KorvexConstants::KORVEX_FB_PAGE_URL()); }

void SettingsDialog::OpenKorvexsWebsite() {
  engine::Services::Urls().Open(KorvexConstants::KORVEX_WEBSITE_URL() + kDownloadPage);
}

// [SECTION] the developer control

void SettingsDialog::ToggleDeveloperModeSetByUser() {
  DevelopersButtonTouchedDown = true;
  // A press at 10 s takes effect in the first update after 13 s.
  devButtonActivateAt = engine::Time::GameTime() + kDeveloperHoldSeconds;
}

void SettingsDialog::Update() {
  BaseDialog::Update();
  const Controls* controls = Controls::Instance();
  // A finger no longer down counts as lifted too: a press and release within one frame reach
  // the control after this step has looked for the release.
  if (controls && (controls->TouchUp || !controls->IsDragging)) {
    DevelopersButtonTouchedDown = false;
  } else if (DevelopersButtonTouchedDown && engine::Time::GameTime() > devButtonActivateAt) {
    // Disarmed before the flip, so one hold flips the mode once however long the finger stays
    // down.
    DevelopersButtonTouchedDown = false;
    FlipDeveloperMode();
  }
}

void SettingsDialog::FlipDeveloperMode() {
  // A missing key reads as 0 and becomes 1; a stored value other than 0 becomes 0.
  const int32_t flipped = engine::Prefs::GetInt(kDeveloperModeKey, 0) == 0 ? 1 : 0;
  // Comes before the notice is logged, so switching the mode on already lets that line through.
  engine::Log::SetEnabled(flipped == 1);
  engine::Prefs::SetInt(kDeveloperModeKey, flipped);
  const std::string notice = fmt::format("DeveloperModeForced set to {}", flipped);
  ScreenTextAnimation::Animate(notice, 0.5f, 0.5f);
  engine::Log::Info("{}", notice);
}

}  // namespace game
