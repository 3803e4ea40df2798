/*
 * Builds two sets of debug controls. Build makes a DEV button and a hidden column of buttons on
 * the DeveloperTools object, then a CheatsManager child that is given the names of five widget
 * templates. RegisterWidgets supplies the factories behind those names, and each factory fills the
 * root object it receives and wires its buttons to a handler component. CheatsManager instantiates
 * the names later, when the publisher's debug panel is shown, so the templates have to be
 * registered by then.
 */
#include "game/devtools/developer_panel.h"

#include <string>
#include <vector>

#include "engine/runtime/scene_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/devtools/cheats_manager.h"
#include "game/devtools/coins_cheat_handler.h"
#include "game/devtools/developer_tools.h"
#include "game/devtools/fps_button.h"
#include "game/devtools/frame_rate_display.h"
#include "game/devtools/level_cheat_handler.h"
#include "game/devtools/reload_cheat.h"
#include "game/devtools/time_scale_cheat.h"
#include "game/hud/korvex_button.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"

namespace game {
namespace {

constexpr glm::vec2 kButtonSize{300.0f, 96.0f};
// With buttons 96 high, a step of 110 leaves a gap of 14 between neighbours.
constexpr float kButtonStep = 110.0f;
constexpr float kCaptionSize = 40.0f;
// The widgets' places around the SDK's access button (300 wide, its centre 170 in from the
// right of the bar): two beside it, then a row of three above; 300 apart, 280 wide each.
constexpr glm::vec2 kWidgetSize{280.0f, 130.0f};
// Both steps leave a gap of 20 between widgets: 300 against a width of 280, and 150 against a
// height of 130.
constexpr float kWidgetStep = 300.0f;
constexpr float kAccessButtonX = -170.0f;
constexpr float kRowStep = 150.0f;

// The caption is a child label stretched over the button, and it is made even when the text is
// empty; the time scale widget relies on that. The button is returned so that the caller can
// attach its click handler.
KorvexButton& Button(const char* name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     const std::string& caption, glm::vec2 size = kButtonSize) {
  KorvexButton& button = UiBlocks::AddButton(name, parent, UiPlacement::At(anchor, size, position), StartLook::Button,
                                             24.0f);
  UiBlocks::AddLabel("Caption", button.GetGameObject(), UiPlacement::Fill(), caption, kCaptionSize);
  return button;
}

// Handler is a member function pointer, so one loop in Build can bind every row to the same
// DeveloperTools object.
struct PanelButton {
  const char* Name;
  const char* Caption;
  void (DeveloperTools::*Handler)();
};

// Rows run from the top of the column down. Six buttons span 5 * 110 + 96 = 646 of the wrapper's
// fixed height of 700; a seventh would need 756, so the wrapper must grow with the table.
const PanelButton kPanelButtons[] = {
    {"DevLevelUp", "LEVEL +", &DeveloperTools::IncreaseLevel},
    {"DevLevelDown", "LEVEL -", &DeveloperTools::DecreaseLevel},
    {"DevDifficultyUp", "DIFFICULTY +", &DeveloperTools::IncreaseDifficulty},
    {"DevDifficultyDown", "DIFFICULTY -", &DeveloperTools::DecreaseDifficulty},
    {"DevAddMoney", "+1000 COINS", &DeveloperTools::AddMoney},
    {"DevDeleteData", "DELETE DATA", &DeveloperTools::Dev_DeleteSavedData},
};

// Slot 0 and 1 left of the access button in the bar, 2 to 4 in a row above, from the right.
UiPlacement WidgetPlace(int slot) {
  // The lower row starts at column 1 because column 0 is the access button's own place, while the
  // upper row starts straight above that button. Slot 1 gets column 2, so x = -170 - 300 * 2 =
  // -770 and y = 0; slot 4 gets the same x with y = 150.
  const int row = slot < 2 ? 0 : 1;
  const int column = slot < 2 ? slot + 1 : slot - 2;
  return UiPlacement::At({1.0f, 0.5f}, kWidgetSize,
                         {kAccessButtonX - kWidgetStep * static_cast<float>(column), kRowStep * static_cast<float>(row)});
}

// A widget's own object fills the bar it is made in, so that its pieces place against the bar.
void FillParent(engine::GameObject& root) {
  auto& rect = root.AddComponent<engine::UiRect>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SizeDelta = {0.0f, 0.0f};
}

// Used by the widgets that hold several pieces: the root stretches over the bar, and the panel
// inside it takes the slot's place and size. The panel is returned, so labels and buttons anchor
// against the widget and not against the whole bar.
engine::GameObject& WidgetRoot(engine::GameObject& root, int slot) {
  FillParent(root);
  auto& panel = UiBlocks::AddPanel("Widget", root, WidgetPlace(slot), StartLook::Button, 24.0f);
  return panel.GetGameObject();
}

void RegisterCoins(engine::Templates& templates) {
  templates.Register(DeveloperPanel::kCoinsWidget, [](engine::GameObject& root) {
    engine::GameObject& body = WidgetRoot(root, 4);
    auto& handler = body.AddComponent<CoinsCheatHandler>();
    handler.CoinText = &UiBlocks::AddLabel("CoinText", body, UiPlacement::At({0.5f, 0.75f}, {260.0f, 60.0f}), "",
                                           34.0f);
    // The anchors split the 280 by 130 body: the text has the upper half, and the two buttons, 120
    // wide, are centred at 70 and 210, which leaves 20 between them.
    Button("CoinsPlus", body, {0.75f, 0.25f}, {}, "+1M", {120.0f, 56.0f}).OnClick(&handler, &CoinsCheatHandler::OnPlusClicked);
    Button("CoinsLess", body, {0.25f, 0.25f}, {}, "-1M", {120.0f, 56.0f}).OnClick(&handler, &CoinsCheatHandler::OnLessClicked);
  });
}

void RegisterLevel(engine::Templates& templates) {
  templates.Register(DeveloperPanel::kLevelWidget, [](engine::GameObject& root) {
    engine::GameObject& body = WidgetRoot(root, 3);
    auto& handler = body.AddComponent<LevelCheatHandler>();
    handler.LevelText = &UiBlocks::AddLabel("LevelText", body, UiPlacement::At({0.5f, 0.75f}, {260.0f, 60.0f}), "",
                                            34.0f);
    Button("LevelNext", body, {0.75f, 0.25f}, {}, ">", {120.0f, 56.0f}).OnClick(&handler, &LevelCheatHandler::OnNextClicked);
    Button("LevelPrevious", body, {0.25f, 0.25f}, {}, "<", {120.0f, 56.0f})
        .OnClick(&handler, &LevelCheatHandler::OnPreviousClicked);
  });
}

void RegisterReloadAndSpeed(engine::Templates& templates) {
  templates.Register(DeveloperPanel::kReloadWidget, [](engine::GameObject& root) {
    FillParent(root);
    // This button is the whole widget and sits directly on the stretched root. Only the position
    // is taken from WidgetPlace, so the anchor {1, 0.5} has to repeat the one used there.
    KorvexButton& button = Button("ReloadCheat", root, {1.0f, 0.5f}, WidgetPlace(2).Position, "RELOAD", kWidgetSize);
    auto& cheat = button.GetGameObject().AddComponent<ReloadCheat>();
    button.OnClick(&cheat, &ReloadCheat::Reload);
  });
  templates.Register(DeveloperPanel::kTimeScaleWidget, [](engine::GameObject& root) {
    FillParent(root);
    KorvexButton& button = Button("TimeScaleCheat", root, {1.0f, 0.5f}, WidgetPlace(1).Position, "", kWidgetSize);
    auto& cheat = button.GetGameObject().AddComponent<TimeScaleCheat>();
    // Button does not hand out its caption label, so it is looked up among the children; if there
    // were several texts, the last one found would be kept.
    for (engine::UiText* label : button.GetGameObject().GetComponentsInChildren<engine::UiText>()) cheat.Label = label;
    button.OnClick(&cheat, &TimeScaleCheat::OnClicked);
  });
}

void RegisterFps(engine::Templates& templates) {
  templates.Register(DeveloperPanel::kFpsWidget, [](engine::GameObject& root) {
    FillParent(root);
    KorvexButton& button = Button("FPSButton", root, {1.0f, 0.5f}, WidgetPlace(0).Position, "", kWidgetSize);
    auto& toggle = button.GetGameObject().AddComponent<FPSButton>();
    // Only the template's name is stored here, so the display may be registered after this widget.
    toggle.FPSTemplate = DeveloperPanel::kFpsDisplay;
    // Both state labels fill the same button, over its empty caption, and the toggle receives
    // their objects to tell the two states apart.
    toggle.OnIcon = &UiBlocks::AddLabel("OnIcon", button.GetGameObject(), UiPlacement::Fill(), "FPS ON", kCaptionSize)
                         .GetGameObject();
    toggle.OffIcon = &UiBlocks::AddLabel("OffIcon", button.GetGameObject(), UiPlacement::Fill(), "FPS OFF",
                                         kCaptionSize)
                          .GetGameObject();
    button.OnClick(&toggle, &FPSButton::ToggleValueChanged);
  });
  // This template is not in the list given to CheatsManager, so showing the debug panel does not
  // create it. It has a canvas of its own, one sorting order above the developer panel's.
  templates.Register(DeveloperPanel::kFpsDisplay, [](engine::GameObject& root) {
    root.AddComponent<engine::Canvas>(DeveloperPanel::kSortingOrder + 1);
    auto& display = root.AddComponent<FrameRateDisplay>();
    display.Label = &UiBlocks::AddLabel("FPSText", root, UiPlacement::At({0.5f, 0.965f}, {600.0f, 60.0f}), "", 40.0f);
  });
}

}  // namespace

void DeveloperPanel::Build(DeveloperTools& tools) {
  engine::GameObject& root = tools.GetGameObject();
  root.AddComponent<engine::Canvas>(kSortingOrder);
  Button("DevToggle", root, {0.0f, 0.5f}, {110.0f, 0.0f}, "DEV", {180.0f, 96.0f})
      .OnClick(&tools, &DeveloperTools::ToggleButtonsWrapper);
  // The DEV button is centred at 110 and 180 wide, so it ends at 200; this wrapper, centred at 390
  // and 340 wide, starts at 220, beside it.
  engine::GameObject& wrapper = UiBlocks::AddPanel("DevButtons", root, UiPlacement::At({0.0f, 0.5f}, {340.0f, 700.0f},
                                                                                      {390.0f, 0.0f}),
                                                   engine::Color(0.0f, 0.0f, 0.0f, 0.6f), 24.0f)
                                    .GetGameObject();
  for (size_t i = 0; i < std::size(kPanelButtons); ++i) {
    const PanelButton& entry = kPanelButtons[i];
    // Centres the column on the wrapper whatever the number of rows: with six, the first is at 110
    // * 2.5 = 275 and the last at -275.
    const float y = kButtonStep * (static_cast<float>(std::size(kPanelButtons) - 1) * 0.5f - static_cast<float>(i));
    Button(entry.Name, wrapper, {0.5f, 0.5f}, {0.0f, y}, entry.Caption).OnClick(&tools, entry.Handler);
  }
  wrapper.SetActive(false);
  tools.buttonsWrapper = &wrapper;

  auto& cheats = engine::NewObject("CheatsManager").AddComponent<CheatsManager>();
  cheats.GetTransform().SetParent(&root.GetTransform());
  // The list has to be filled before the first panel notification, which reads it once. Its order
  // does not decide the layout, since each factory has its slot number built in.
  cheats.widgetTemplates = {kFpsWidget, kTimeScaleWidget, kReloadWidget, kLevelWidget, kCoinsWidget};
}

void DeveloperPanel::RegisterWidgets(engine::Templates& templates) {
  RegisterCoins(templates);
  RegisterLevel(templates);
  RegisterReloadAndSpeed(templates);
  RegisterFps(templates);
}

}  // namespace game
