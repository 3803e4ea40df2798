/*
 * Builds the question card and the settings card from shared helpers and registers the dialog
 * templates by name. Each builder puts its dialog component on the root, has AddCard make the
 * backdrop and the card, then places labels and buttons by their offset from the card's centre, y
 * upwards. Controls report to the dialog through click handlers, and the dialog keeps pointers to
 * the texts and icons made here. The level completed and new-feature cards come from their own
 * register functions, which Register calls last.
 */
#include "game/scenes/dialog_templates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/settings_dialog.h"
#include "game/hud/korvex_button.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/scenes/ui_icons.h"

namespace game {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kAnswerSize{330.0f, 140.0f};
constexpr float kAnswerCorner = 44.0f;
// Two toggles at x = +-180 leave a gap of 60 between them; three links at -260, 0 and 260 leave
// gaps of 40. Change a size together with those positions in BuildSettingsDialog.
constexpr glm::vec2 kToggleSize{300.0f, 300.0f};
constexpr glm::vec2 kLinkSize{220.0f, 220.0f};
constexpr float kControlCorner = 40.0f;

engine::UiText& Title(engine::GameObject& card, std::string text, float y, float width) {
  return UiBlocks::AddLabel("Title", card, UiPlacement::At(kCentre, {width, 130.0f}, {0.0f, y}), std::move(text),
                            StartLook::CardTitleSize, StartLook::Title);
}

KorvexButton& Answer(engine::GameObject& card, const char* name, const char* caption, engine::Color color, float x,
                     float y) {
  // The button is returned so that the caller can chain its own OnClick.
  KorvexButton& button =
      UiBlocks::AddButton(name, card, UiPlacement::At(kCentre, kAnswerSize, {x, y}), color, kAnswerCorner);
  UiBlocks::AddLabel("Caption", button.GetGameObject(), UiPlacement::Fill(), caption, StartLook::CardTextSize);
  return button;
}

// A square control with its picture, and its caption underneath it on the card.
KorvexButton& PictureControl(engine::GameObject& card, const char* name, glm::vec2 size, glm::vec2 at,
                             std::shared_ptr<const engine::Texture> icon, const char* caption,
                             engine::UiImage** picture = nullptr) {
  KorvexButton& button =
      UiBlocks::AddButton(name, card, UiPlacement::At(kCentre, size, at), StartLook::ControlOnCard, kControlCorner);
  // The picture takes 0.6 of the control: 180 in a 300 toggle, 132 in a 220 link.
  engine::UiImage& image =
      UiBlocks::AddIcon("Icon", button.GetGameObject(), UiPlacement::At(kCentre, size * 0.6f), std::move(icon));
  if (picture) *picture = &image;
  // The caption's centre lies 45 below the control's lower edge, and at 70 high it starts 10 below
  // it. A toggle at y = 150 ends at 0, so its caption spans -10 to -80. Captions are 40 wider than
  // their control: those of the links are 260 wide and 260 apart, so they just meet, and any wider
  // they would overlap.
  UiBlocks::AddLabel(std::string(name) + "Caption", card,
                     UiPlacement::At(kCentre, {size.x + 40.0f, 70.0f}, at - glm::vec2(0.0f, size.y * 0.5f + 45.0f)),
                     caption, StartLook::CaptionSize, StartLook::Hint);
  return button;
}

// [SECTION] the question

void BuildMessageDialog(engine::GameObject& root) {
  auto& dialog = root.AddComponent<MessageDialog>();
  engine::GameObject& card =
      DialogTemplates::AddCard(root, {DialogTemplates::kCardWidth, DialogTemplates::kMessageCardHeight});
  dialog.title = &Title(card, "", 200.0f, 720.0f);
  engine::UiText& message = UiBlocks::AddLabel(
      "Message", card, UiPlacement::At(kCentre, {720.0f, 200.0f}, {0.0f, 30.0f}), "", StartLook::CardTextSize);
  // The question may need more than one line within its 720 width; its box spans y = -70 to 130,
  // between the title and the answers.
  message.Wrap = true;
  dialog.message = &message;
  // The answers are 330 wide and centred at +-195, so each runs from 30 to 360 on its side: 60
  // between them, and 70 to the card's outer edge at 430.
  Answer(card, DialogTemplates::kYesButton, "Yes", StartLook::Positive, -195.0f, -190.0f)
      .OnClick(&dialog, &MessageDialog::YesClicked);
  Answer(card, DialogTemplates::kNoButton, "No", StartLook::Negative, 195.0f, -190.0f)
      .OnClick(&dialog, &MessageDialog::NoClicked);
}

// [SECTION] the settings card

void BuildSettingsDialog(engine::GameObject& root) {
  auto& dialog = root.AddComponent<SettingsDialog>();
  engine::GameObject& card =
      DialogTemplates::AddCard(root, {DialogTemplates::kCardWidth, DialogTemplates::kSettingsCardHeight});
  // The developer control hides behind the title: a long press there, nothing to see.
  KorvexButton& developer =
      UiBlocks::AddButton(DialogTemplates::kDeveloperButton, card,
                          UiPlacement::At(kCentre, {520.0f, 150.0f}, {0.0f, 420.0f}), engine::Color::Clear);
  developer.DontScaleOnClick = true;
  // The two lambdas below hold this Ref rather than a plain pointer, and do nothing when Get()
  // yields null.
  const engine::Ref<SettingsDialog> settings = &dialog;
  developer.OnPress(&dialog, "developer", [settings] {
    if (SettingsDialog* d = settings.Get()) d->ToggleDeveloperModeSetByUser();
  });
  // Clear of the close control in the corner.
  Title(card, "Settings", 420.0f, 520.0f);
  // Its left edge is at 335 - 55 = 280, while the title and the developer control end at 260. A
  // corner of 55, half the side, makes it round.
  KorvexButton& close = UiBlocks::AddButton(DialogTemplates::kCloseButton, card,
                                            UiPlacement::At(kCentre, {110.0f, 110.0f}, {335.0f, 445.0f}),
                                            StartLook::ControlOnCard, 55.0f);
  UiBlocks::AddIcon("Icon", close.GetGameObject(), UiPlacement::At(kCentre, {60.0f, 60.0f}), UiIcons::Close());
  // A lambda rather than a member pointer, since Hide has to be given its argument.
  close.OnClick(&dialog, "close", [settings] {
    if (SettingsDialog* d = settings.Get()) d->Hide(false);
  });

  // PictureControl hands the icon back through a plain UiImage pointer, so these locals receive it
  // before the dialog's fields are set.
  engine::UiImage* sound = nullptr;
  engine::UiImage* vibration = nullptr;
  PictureControl(card, DialogTemplates::kSoundButton, kToggleSize, {-180.0f, 150.0f}, UiIcons::Speaker(), "Sound",
                 &sound)
      .OnClick(&dialog, &SettingsDialog::ToggleSound);
  PictureControl(card, DialogTemplates::kVibrationButton, kToggleSize, {180.0f, 150.0f}, UiIcons::Vibration(),
                 "Vibration", &vibration)
      .OnClick(&dialog, &SettingsDialog::ToggleVibration);
  dialog.soundIcon = sound;
  dialog.vibrationIcon = vibration;

  PictureControl(card, DialogTemplates::kPrivacyButton, kLinkSize, {-260.0f, -250.0f}, UiIcons::Padlock(), "Privacy")
      .OnClick(&dialog, &SettingsDialog::Settings_PrivacyPolicyClicked);
  PictureControl(card, DialogTemplates::kLikeUsButton, kLinkSize, {0.0f, -250.0f}, UiIcons::Heart(), "Like us")
      .OnClick(&dialog, &SettingsDialog::LikeUsClicked);
  PictureControl(card, DialogTemplates::kWebsiteButton, kLinkSize, {260.0f, -250.0f}, UiIcons::Globe(), "Website")
      .OnClick(&dialog, &SettingsDialog::OpenKorvexsWebsite);
}

}  // namespace

// A rim of light blue round a night-blue face.
engine::GameObject& DialogTemplates::AddCard(engine::GameObject& root, glm::vec2 size) {
  // Call this once per root, since each call adds the rectangle and group components again.
  root.AddComponent<engine::UiRect>().Stretch();
  root.AddComponent<engine::UiGroup>();
  // The face is smaller by one rim width on each side, and its corner radius by the same amount,
  // so the rim stays equally wide round the corners. The rim panel is added first so that the face
  // lies over it.
  const float rim = StartLook::CardRimWidth;
  UiBlocks::AddPanel("CardRim", root, UiPlacement::At(kCentre, size), StartLook::CardRim, StartLook::CardCorner);
  return UiBlocks::AddPanel("Card", root, UiPlacement::At(kCentre, size - glm::vec2(2.0f * rim)), StartLook::Card,
                            StartLook::CardCorner - rim)
      .GetGameObject();
}

// Each name is registered and also listed in the folder DialogMgr names. Only the level completed
// card uses the coin, so it is moved on there.
void DialogTemplates::Register(engine::Templates& templates, std::shared_ptr<const engine::Texture> coin) {
  templates.Register(MessageDialog::kTemplateName, BuildMessageDialog);
  templates.AddToFolder(DialogMgr::kTemplateFolder, MessageDialog::kTemplateName);
  templates.Register(SettingsDialog::kTemplateName, BuildSettingsDialog);
  templates.AddToFolder(DialogMgr::kTemplateFolder, SettingsDialog::kTemplateName);
  RegisterLevelCompleted(templates, std::move(coin));
  RegisterNewFeature(templates);
}

}  // namespace game
