// The level completed card. Top to bottom: the header (won or lost), the earnings ("YOU
// EARNED:" and the count), the multiplier bar with its sweeping arrow after a win or the revive
// countdown after a loss, the claim or revive control, and the decline link; above the card
// the balance panel the payout's coins fly to.
//
// The bar is seven zones laid out on the arrow's own units (the bar's centre is 0, its ends
// +-360): x2 at the ends (+-280 to +-360, where the arrow keeps the last zone), x3 from +-185,
// x4 from +-90 and x5 in the middle, each its own colour, brighter towards the middle.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog.h"
#include "game/economy/coin_image.h"
#include "game/economy/level_complete_coins_animation.h"
#include "game/hud/korvex_button.h"
#include "game/leaderboard/leaderboard_layout_view.h"
#include "game/scenes/dialog_templates.h"
#include "game/scenes/economy_templates.h"
#include "game/scenes/leaderboard_templates.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"
#include "game/scenes/ui_icons.h"

namespace game {
namespace {

using Picture = std::shared_ptr<const engine::Texture>;
using engine::Color;
using engine::GameObject;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Where the balance panel stands, from the middle of the screen, and its coin in it.
constexpr glm::vec2 kBalancePanel{0.0f, 760.0f};
constexpr glm::vec2 kBalanceCoin{-135.0f, 0.0f};
// The coin of the earnings row, from which the payout bursts.
constexpr glm::vec2 kEarnedCoin{-210.0f, 290.0f};
constexpr float kBarHeight = 96.0f;
constexpr Color kBarRim{0.05f, 0.06f, 0.12f, 1.0f};
constexpr Color kX2{0.33f, 0.39f, 0.60f, 1.0f};
constexpr Color kX3{0.24f, 0.58f, 0.88f, 1.0f};
constexpr Color kX4{0.26f, 0.74f, 0.42f, 1.0f};
constexpr Color kX5{1.0f, 0.74f, 0.16f, 1.0f};
constexpr Color kAdBadge{1.0f, 1.0f, 1.0f, 0.95f};

UiPlacement At(glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) { return UiPlacement::At(kCentre, size, position); }

// An element that is its rectangle only, for what goes in it.
GameObject& Block(const char* name, GameObject& parent, glm::vec2 size, glm::vec2 position) {
  GameObject& block = engine::NewObject(name, &parent.GetTransform());
  auto& rect = block.AddComponent<engine::UiRect>();
  rect.SetAnchors(kCentre, kCentre);
  rect.SizeDelta = size;
  rect.AnchoredPosition = position;
  return block;
}

engine::UiText& Label(const char* name, GameObject& parent, glm::vec2 size, glm::vec2 position, std::string text,
                      float fontSize, Color color = Color::White) {
  return UiBlocks::AddLabel(name, parent, At(size, position), std::move(text), fontSize, color);
}

// A zone of the bar, from `from` to `to` in the arrow's units, with its mark ("x3") on it.
GameObject& Zone(GameObject& bar, const char* name, float from, float to, Color color, const char* mark) {
  const float width = to - from;
  const float middle = (from + to) * 0.5f;
  UiBlocks::AddPanel(std::string(name) + "Zone", bar, At({width, kBarHeight}, {middle, 0.0f}), color).RaycastTarget =
      false;
  engine::UiText& label = Label(name, bar, {width, kBarHeight}, {middle, 0.0f}, mark, 50.0f);
  label.OutlineColor = kBarRim;
  label.OutlineWidth = 4.0f;
  return label.GetGameObject();
}

// The arrow: a white needle across the bar with a knob above it, rimmed dark so that it reads
// on every zone. Authored at the bar's left end, where it starts its sweep.
engine::UiRect& Arrow(GameObject& bar) {
  GameObject& arrow = Block("XCoinsArrow", bar, {60.0f, 200.0f}, {-LevelCompletedDialog::kArrowSweep, 20.0f});
  UiBlocks::AddPanel("NeedleRim", arrow, At({26.0f, 150.0f}, {0.0f, -20.0f}), kBarRim, 13.0f).RaycastTarget = false;
  UiBlocks::AddPanel("Needle", arrow, At({14.0f, 138.0f}, {0.0f, -20.0f}), Color::White, 7.0f).RaycastTarget = false;
  UiBlocks::AddPanel("KnobRim", arrow, At({58.0f, 58.0f}, {0.0f, 70.0f}), kBarRim, 29.0f).RaycastTarget = false;
  UiBlocks::AddPanel("Knob", arrow, At({44.0f, 44.0f}, {0.0f, 70.0f}), Color::White, 22.0f).RaycastTarget = false;
  return *arrow.GetComponent<engine::UiRect>();
}

void BuildMultiplierBar(GameObject& block, LevelCompletedDialog& dialog, const Picture& coin) {
  GameObject& wrapper = Block("WrapperMultiplierNormal", block, {780.0f, 260.0f}, {0.0f, 0.0f});
  dialog.wrapperMultiplierNormal = &wrapper;
  const float half = DialogTemplates::kMultiplierBarWidth * 0.5f;
  UiBlocks::AddPanel("BarRim", wrapper, At({DialogTemplates::kMultiplierBarWidth + 20.0f, kBarHeight + 20.0f}, {0.0f, 30.0f}),
                     kBarRim, 30.0f)
      .RaycastTarget = false;
  GameObject& bar = Block(DialogTemplates::kMultiplierBar, wrapper, {DialogTemplates::kMultiplierBarWidth, kBarHeight},
                          {0.0f, 30.0f});
  const float outer = LevelCompletedDialog::kOuterZone;
  const float x3 = LevelCompletedDialog::kX3Zone;
  const float x4 = LevelCompletedDialog::kX4Zone;
  dialog.leftX2 = &Zone(bar, "LeftX2", -half, -outer, kX2, "x2");
  dialog.leftX3 = &Zone(bar, "LeftX3", -outer, -x3, kX3, "x3");
  dialog.leftX4 = &Zone(bar, "LeftX4", -x3, -x4, kX4, "x4");
  dialog.X5 = &Zone(bar, "X5", -x4, x4, kX5, "x5");
  dialog.rightX4 = &Zone(bar, "RightX4", x4, x3, kX4, "x4");
  dialog.rightX3 = &Zone(bar, "RightX3", x3, outer, kX3, "x3");
  dialog.rightX2 = &Zone(bar, "RightX2", outer, half, kX2, "x2");
  dialog.XCoinsArrow = &Arrow(bar);
  // What the zone multiplies: the earnings, under the bar.
  UiBlocks::AddIcon("BaseCoin", wrapper, At({64.0f, 64.0f}, {-60.0f, -70.0f}), coin);
  engine::UiText& base = Label("ClaimMoneyCount", wrapper, {300.0f, 80.0f}, {130.0f, -70.0f}, "0",
                               StartLook::CardTextSize, StartLook::Hint);
  base.Horizontal = engine::HorizontalAlign::Left;
  dialog.ClaimMoneyCountText = &base;
}

// The revive countdown: a ring that empties clockwise over six seconds round a heart.
void BuildReviveInfo(GameObject& block, LevelCompletedDialog& dialog) {
  GameObject& wrapper = Block("ReviveInfo", block, {780.0f, 260.0f}, {0.0f, 0.0f});
  dialog.reviveInfoWrapper = &wrapper;
  constexpr glm::vec2 kRing{-200.0f, 10.0f};
  UiBlocks::AddPanel("RingTrough", wrapper, At({230.0f, 230.0f}, kRing), StartLook::BarTrough, 115.0f).RaycastTarget =
      false;
  engine::UiImage& fill = UiBlocks::AddPanel("ReviveFill", wrapper, At({230.0f, 230.0f}, kRing), StartLook::Rage, 115.0f);
  fill.RaycastTarget = false;
  fill.SetFill(engine::FillMethod::Radial360, 1.0f, engine::FillOrigin::Top);
  dialog.reviveFillImage = &fill;
  UiBlocks::AddPanel("RingFace", wrapper, At({176.0f, 176.0f}, kRing), StartLook::Card, 88.0f).RaycastTarget = false;
  UiBlocks::AddIcon("Heart", wrapper, At({96.0f, 96.0f}, kRing), UiIcons::Heart(), StartLook::Rage);
  Label("ReviveCaption", wrapper, {440.0f, 120.0f}, {140.0f, 10.0f}, "CONTINUE?", 84.0f);
}

// The advert mark: a white badge on the control's left.
GameObject& AdBadge(GameObject& control, Color ink) {
  engine::UiImage& badge = UiBlocks::AddPanel("AdIcon", control, At({118.0f, 74.0f}, {-238.0f, 0.0f}), kAdBadge, 20.0f);
  badge.RaycastTarget = false;
  UiBlocks::AddLabel("AdText", badge.GetGameObject(), UiPlacement::Fill(), "AD", 46.0f, ink);
  return badge.GetGameObject();
}

void BuildControls(GameObject& block, LevelCompletedDialog& dialog, const Picture& coin) {
  KorvexButton& claim =
      UiBlocks::AddButton(DialogTemplates::kClaimButton, block, UiPlacement::Fill(), StartLook::Positive, 60.0f);
  GameObject& face = claim.GetGameObject();
  dialog.adIcon = &AdBadge(face, StartLook::Positive);
  Label("ClaimCaption", face, {360.0f, 70.0f}, {30.0f, 48.0f}, "CLAIM", 52.0f);
  engine::UiText& amount = Label("XAmount", face, {300.0f, 110.0f}, {0.0f, -30.0f}, "0", 92.0f);
  dialog.XAmountText = &amount;
  UiBlocks::AddIcon("XAmountCoin", face, At({70.0f, 70.0f}, {185.0f, -30.0f}), coin);
  claim.OnClick(&dialog, &LevelCompletedDialog::XMoneyClicked);
  dialog.MainButton = &claim;

  KorvexButton& revive =
      UiBlocks::AddButton(DialogTemplates::kReviveButton, block, UiPlacement::Fill(), StartLook::Rage, 60.0f);
  AdBadge(revive.GetGameObject(), StartLook::Rage);
  Label("ReviveText", revive.GetGameObject(), {420.0f, 140.0f}, {50.0f, 0.0f}, "REVIVE", 96.0f);
  revive.OnClick(&dialog, &LevelCompletedDialog::ReviveClicked);
  dialog.reviveButton = &revive;
}

void BuildNoThanks(GameObject& block, LevelCompletedDialog& dialog) {
  KorvexButton& decline =
      UiBlocks::AddButton(DialogTemplates::kNoThanksButton, block, UiPlacement::Fill(), Color::Clear, 40.0f);
  dialog.noThanksButtonText =
      &UiBlocks::AddLabel("NoThanksText", decline.GetGameObject(), UiPlacement::Fill(), "No thanks", 64.0f);
  decline.OnClick(&dialog, &LevelCompletedDialog::NoThanksClicked);
  dialog.noThanksButton = &decline;
}

void BuildBalancePanel(GameObject& root, LevelCompletedDialog& dialog, const Picture& coin) {
  engine::UiImage& panel =
      UiBlocks::AddPanel("CoinsUpperPanel", root, At({400.0f, 130.0f}, kBalancePanel), StartLook::Control, 65.0f);
  panel.RaycastTarget = false;
  GameObject& plate = panel.GetGameObject();
  UiBlocks::AddIcon("CoinsUpperCoin", plate, At({100.0f, 100.0f}, kBalanceCoin), coin);
  engine::UiText& value = Label("CoinsUpperValue", plate, {260.0f, 120.0f}, {50.0f, 0.0f}, "0", 76.0f);
  dialog.coinsUpperPanel = &plate;
  dialog.coinsUpperValue = &value;
  // The coins land where the panel's coin will be, wherever the panel's pop has got to.
  dialog.coinsAnimationTarget =
      Block("CoinsTarget", root, {100.0f, 100.0f}, kBalancePanel + kBalanceCoin).GetComponent<engine::UiRect>();
}

void BuildLevelCompletedDialog(GameObject& root, const Picture& coin) {
  auto& dialog = root.AddComponent<LevelCompletedDialog>();
  GameObject& card =
      DialogTemplates::AddCard(root, {DialogTemplates::kCardWidth, DialogTemplates::kLevelCompletedCardHeight});
  dialog.headerWin = &Label("HeaderWin", card, {800.0f, 140.0f}, {0.0f, 530.0f}, "LEVEL COMPLETE!",
                            StartLook::CardTitleSize, StartLook::Title)
                          .GetGameObject();
  dialog.headerLose = &Label("HeaderLose", card, {800.0f, 140.0f}, {0.0f, 530.0f}, "LEVEL FAILED",
                             StartLook::CardTitleSize, StartLook::Negative)
                           .GetGameObject();

  GameObject& phase = Block("WrapperPhase1", card, {DialogTemplates::kCardWidth, 1000.0f}, {0.0f, 0.0f});
  dialog.wrapperPhase1 = &phase;
  GameObject& title = Block("EarnedTitle", phase, {760.0f, 76.0f}, {0.0f, 420.0f});
  dialog.CoinsTitleText = &UiBlocks::AddLabel("CoinsTitle", title, UiPlacement::Fill(), "", StartLook::CardTextSize,
                                              StartLook::Hint);
  GameObject& earned = Block("EarnedRow", phase, {760.0f, 170.0f}, {0.0f, kEarnedCoin.y});
  UiBlocks::AddIcon("EarnedCoin", earned, At({130.0f, 130.0f}, {kEarnedCoin.x, 0.0f}), coin);
  engine::UiText& count = Label("CoinsEarned", earned, {480.0f, 170.0f}, {60.0f, 0.0f}, "0", 140.0f, StartLook::Title);
  dialog.coinsEarnedText = &count;
  GameObject& middle = Block("MiddleBlock", phase, {780.0f, 260.0f}, {0.0f, 50.0f});
  BuildMultiplierBar(middle, dialog, coin);
  BuildReviveInfo(middle, dialog);
  GameObject& controls = Block("ControlsBlock", phase, {660.0f, 200.0f}, {0.0f, -205.0f});
  BuildControls(controls, dialog, coin);
  GameObject& decline = Block("NoThanksBlock", phase, {480.0f, 120.0f}, {0.0f, -420.0f});
  BuildNoThanks(decline, dialog);
  for (GameObject* element : {&title, &earned, &middle, &controls, &decline})
    dialog.animatedElements1.emplace_back(element->GetComponent<engine::UiRect>());

  // The third phase's leaderboard takes the middle of the card once the first phase has gone.
  if (GameObject* board = engine::Instantiate(LeaderboardTemplates::kLayoutView, &card.GetTransform()))
    dialog.leaderboardLayoutView = board->GetComponent<LeaderboardLayoutView>();

  BuildBalancePanel(root, dialog, coin);
  // Last, so that its coins fly over everything on the card.
  if (GameObject* burst = engine::Instantiate(EconomyTemplates::kLevelCompleteCoins, &root.GetTransform())) {
    if (auto* rect = burst->GetComponent<engine::UiRect>()) rect->AnchoredPosition = kEarnedCoin;
    dialog.coinsAnimation = burst->GetComponent<LevelCompleteCoinsAnimation>();
  }
}

}  // namespace

void DialogTemplates::RegisterLevelCompleted(engine::Templates& templates, Picture coin) {
  templates.Register(LevelCompletedDialog::kTemplateName,
                     [coin](GameObject& root) { BuildLevelCompletedDialog(root, coin); });
  templates.AddToFolder(DialogMgr::kTemplateFolder, LevelCompletedDialog::kTemplateName);
}

}  // namespace game
