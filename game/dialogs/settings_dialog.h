#pragma once
// SettingsDialog: the settings card. It switches sound and vibration on and off (stored at
// once, and copied into GameSettings, which the audio and haptics read), opens the
// publisher's privacy screen and the maker's pages in the browser, and hides a developer
// control: held for kDeveloperHoldSeconds it flips the stored developer mode, which takes full
// effect at the next start of the game.

#include "engine/core/ref.h"
#include "game/dialogs/base_dialog.h"
#include "game/startup/resolution_script.h"

namespace engine {
class UiImage;
}

namespace game {

class SettingsDialog final : public BaseDialog {
 public:
  static constexpr const char* kTemplateName = "SettingsDialog";
  // Long enough that no ordinary tap on the card flips it, short enough to find on purpose.
  static constexpr float kDeveloperHoldSeconds = 3.0f;
  // Read by the first scene at the next start.
  static constexpr const char* kDeveloperModeKey = ResolutionScript::DeveloperModeForcedByUserKey;
  static constexpr const char* kDownloadPage = "download.html";

  // [SECTION] scene fields
  engine::Ref<engine::UiImage> soundIcon;
  engine::Ref<engine::UiImage> vibrationIcon;

  // [SECTION] the developer control's long press
  bool DevelopersButtonTouchedDown = false;
  // Game time at which the press takes effect.
  float devButtonActivateAt = 0.0f;

  // Paints both icons from the current settings.
  void OnCreate() override;
  float AnimationInTime() const override { return 0.1f; }
  float AnimationOutTime() const override { return 0.1f; }
  // The back key, then the developer control's long press.
  void Update() override;

  // [SECTION] the controls
  void SetSound(bool enabled);
  void SetVibration(bool enabled);
  // The music fades out when sound goes off and starts again when it comes back.
  void ToggleSound();
  void ToggleVibration();
  void Settings_PrivacyPolicyClicked();
  void LikeUsClicked();
  void OpenKorvexsWebsite();
  // The developer control's press-down: arms the long press.
  void ToggleDeveloperModeSetByUser();

 private:
  void FlipDeveloperMode();
};

}  // namespace game
