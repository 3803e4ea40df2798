/*
 * Builds the panel with the two upgrade buttons, power and money, side by side under a menu
 * object. Each button is put together from two halos, a body, a sheen, two labels and two
 * alternative bottom rows, one with a price and one for an advert. The parts are handed to the
 * button's IncrementalButton component, which receives the clicks; its purchase event then pops
 * the level label. Finished buttons are collected in the panel's group in the order they are
 * built.
 */
#include "game/scenes/incremental_templates.h"

#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/incremental_button.h"
#include "game/economy/incremental_glow.h"
#include "game/economy/incremental_panel.h"
#include "game/hud/korvex_button.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/scenes/ui_icons.h"

namespace game {
namespace {

constexpr float kCorner = 36.0f;
// The halo reaches this far out of the button.
constexpr float kGlowReach = 18.0f;
constexpr engine::Color kGlowBlue{0.45f, 0.85f, 1.0f, 0.7f};
constexpr engine::Color kGlowGold{1.0f, 0.78f, 0.25f, 0.75f};
// The advert's sheen over the top half of the button.
constexpr engine::Color kSheen{1.0f, 1.0f, 1.0f, 0.22f};
constexpr float kCaptionSize = 50.0f;
constexpr float kLevelSize = 36.0f;
constexpr float kPriceSize = 54.0f;
constexpr float kRowIcon = 58.0f;
constexpr float kOutline = 4.0f;
// A purchase pops the level label.
constexpr float kPopStrength = 0.35f;
constexpr float kPopSeconds = 0.45f;

// What differs between the two buttons; the rest of their layout is shared. Name also prefixes the
// names of the halos.
struct ButtonLook {
  const char* Name;
  const char* Caption;
  IncrementalButtonType Type;
  float X;  // the button's centre, from the panel's centre
};

engine::UiText& ButtonLabel(std::string name, engine::GameObject& parent, const UiPlacement& place, std::string text,
                            float size) {
  engine::UiText& label = UiBlocks::AddLabel(std::move(name), parent, place, std::move(text), size);
  label.OutlineColor = StartLook::TextRim;
  label.OutlineWidth = kOutline;
  return label;
}

// Makes a hidden halo centred on the button. It is wider and taller by twice the reach, 36 units,
// and its corner radius grows by the reach to 54, which keeps the rim equally thick round the
// corners. It takes no raycasts, so its larger area can't catch taps meant for what lies beneath.
engine::Ref<IncrementalGlow> AddGlow(std::string name, engine::GameObject& panel, glm::vec2 at, engine::Color color) {
  engine::UiImage& halo = UiBlocks::AddPanel(std::move(name), panel,
                                             UiPlacement::At({0.5f, 0.5f}, IncrementalTemplates::kButtonSize +
                                                                               glm::vec2(2.0f * kGlowReach), at),
                                             color, kCorner + kGlowReach);
  halo.RaycastTarget = false;
  halo.GetGameObject().SetActive(false);
  return &halo.GetGameObject().AddComponent<IncrementalGlow>();
}

// An icon and a label side by side, centred together in a row at the bottom of the button.
engine::GameObject& AddRow(std::string name, engine::GameObject& button, std::shared_ptr<const engine::Texture> icon,
                           engine::Color tint, std::string text, engine::UiText** label) {
  engine::GameObject& row = engine::NewObject(std::move(name), &button.GetTransform());
  // With its centre 48 above the button's bottom edge and a height of 70, the row spans 13 to 83
  // units up.
  row.AddComponent<engine::UiRect>(glm::vec2(0.5f, 0.0f), glm::vec2(IncrementalTemplates::kButtonSize.x - 40.0f, 70.0f),
                                   glm::vec2(0.0f, 48.0f));
  // Measured from the row's centre, the icon spans -139 to -81 and the value's box -70 to 160.
  // That leaves a gap of 11, and the left alignment below keeps short texts next to the icon.
  UiBlocks::AddIcon("Icon", row, UiPlacement::At({0.5f, 0.5f}, glm::vec2(kRowIcon), {-110.0f, 0.0f}), std::move(icon),
                    tint);
  engine::UiText& value =
      ButtonLabel("Value", row, UiPlacement::At({0.5f, 0.5f}, {230.0f, 70.0f}, {45.0f, 0.0f}), std::move(text),
                  kPriceSize);
  value.Horizontal = engine::HorizontalAlign::Left;
  // Callers whose text stays fixed pass null and get no label back.
  if (label) *label = &value;
  return row;
}

// Builds one button with all its parts and appends it to the group. The halos are children of the
// panel, not of the button, and are made first so that they precede it among the siblings.
void BuildButton(engine::GameObject& panel, IncrementalPanel& group, const ButtonLook& look) {
  const glm::vec2 at{look.X, 0.0f};
  engine::Ref<IncrementalGlow> glow = AddGlow(std::string(look.Name) + "Glow", panel, at, kGlowBlue);
  engine::Ref<IncrementalGlow> adGlow = AddGlow(std::string(look.Name) + "AdGlow", panel, at, kGlowGold);
  KorvexButton& control = UiBlocks::AddButton(look.Name, panel,
                                              UiPlacement::At({0.5f, 0.5f}, IncrementalTemplates::kButtonSize, at),
                                              StartLook::ControlOnCard, kCorner);
  engine::GameObject& object = control.GetGameObject();
  auto& button = object.AddComponent<IncrementalButton>();
  button.buttonType = look.Type;
  button.bg = object.GetComponent<engine::UiImage>();
  button.glowPS = glow;
  button.adGlowPS = adGlow;

  engine::UiImage& sheen = UiBlocks::AddPanel("AdMaskGlow", object, {{0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                              kSheen, kCorner);
  // The sheen covers part of the button, so it must let taps through to it.
  sheen.RaycastTarget = false;
  button.adMaskGlow = &sheen.GetGameObject();

  ButtonLabel("UpgradeCaption", object, UiPlacement::At({0.5f, 1.0f}, {400.0f, 60.0f}, {0.0f, -40.0f}), look.Caption,
              kCaptionSize);
  engine::UiText& level =
      ButtonLabel("UpgradeLevel", object, UiPlacement::At({0.5f, 1.0f}, {400.0f, 44.0f}, {0.0f, -86.0f}), "", kLevelSize);
  button.levelText = &level;

  // Filled in by AddRow for the money row; the advert row keeps its "FREE" text and passes null.
  engine::UiText* price = nullptr;
  button.moneyWrapper = &AddRow("MoneyWrapper", object, UiIcons::Coin(), StartLook::Coin, "", &price);
  button.priceText = price;
  button.adWrapper = &AddRow("AdWrapper", object, UiIcons::Advert(), engine::Color::White, "FREE", nullptr);

  // The handler holds a Ref rather than the label itself, and does nothing if the label is gone by
  // the time a purchase is reported.
  engine::Ref<engine::Transform> pop = &level.GetTransform();
  button.OnUpgradeBought.Add(&button, "pop the level", [pop] {
    engine::Transform* label = pop.Get();
    if (!label) return;
    // Ends a pop still running before starting the next, so quick purchases don't stack punches on
    // an already stretched label.
    engine::Tweens::Kill(*label, true);
    engine::Tweens::PunchScale(*label, glm::vec3(kPopStrength), kPopSeconds);
  });
  control.OnClick(&button, &IncrementalButton::OnButtonClicked);
  group.Buttons.emplace_back(&button);
}

}  // namespace

// The panel is exactly as wide as two buttons and the gap between them, and its centre sits the
// given height from the anchor.
IncrementalPanel& IncrementalTemplates::BuildPanel(engine::GameObject& menu, glm::vec2 anchor, float above) {
  engine::GameObject& panel = engine::NewObject(kPanelName, &menu.GetTransform());
  panel.AddComponent<engine::UiRect>(anchor, glm::vec2(2.0f * kButtonSize.x + kButtonGap, kButtonSize.y),
                                     glm::vec2(0.0f, above));
  auto& group = panel.AddComponent<IncrementalPanel>();
  // Half a button plus half the gap puts the outer edges on the panel's edges. Were a button 400
  // wide and the gap 40, the offset would be 220: the left button would span -420 to -20 in a
  // panel 840 wide.
  const float offset = (kButtonSize.x + kButtonGap) * 0.5f;
  BuildButton(panel, group, {kPowerButtonName, "POWER", IncrementalButtonType::PowerIncremental, -offset});
  BuildButton(panel, group, {kMoneyButtonName, "MONEY", IncrementalButtonType::MoneyMultiplier, offset});
  return group;
}

}  // namespace game
