/*
 * Builds the leaderboard in code as two registered templates, one for a row and one for the panel
 * its rows scroll in. Registering copies the content and makes the shared flag pool; the builders
 * then lay out rects, pictures and texts and hand pointers to them to the slot, view and viewport
 * components. Ranking and animation are left to those components. Later children draw over earlier
 * ones, so the order of creation is part of the look.
 */
#include "game/scenes/leaderboard_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/runtime/scene_api.h"
#include "engine/services/flag_pool.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/leaderboard/leaderboard_layout_view.h"
#include "game/leaderboard/leaderboard_player_slot.h"
#include "game/leaderboard/leaderboard_viewport.h"
#include "game/scenes/start_look.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiRect;

constexpr Color kPanel{0.11f, 0.13f, 0.27f, 0.96f};
constexpr Color kText = Color::White;
constexpr Color kTextOutline{0.05f, 0.06f, 0.14f, 1.0f};
constexpr Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
constexpr Color kGlow{1.0f, 0.82f, 0.35f, 0.45f};
constexpr float kCorner = 28.0f;
constexpr float kRankBoxWidth = 150.0f;
constexpr float kFlagWidth = 84.0f;
constexpr float kFlagHeight = 56.0f;
// Leaves 18 units after the flag, which ends at 150 + 20 + 84 = 254; a wider rank box or flag
// means moving this too.
constexpr float kNameLeft = 272.0f;
constexpr float kScoreWidth = 180.0f;

GameObject& Child(const char* name, GameObject& parent) { return engine::NewObject(name, &parent.GetTransform()); }

// Fills the parent, grown by `outset` on every side (negative shrinks).
UiRect& Stretched(GameObject& object, float outset = 0.0f) {
  auto& rect = object.AddComponent<UiRect>();
  // Stretch takes an inset, hence the flipped sign: an outset of 16 grows the rect by 16 units a
  // side, one of -30 leaves a 30-unit margin.
  rect.Stretch(-outset);
  return rect;
}

// A box of the row's height along its left edge, `left` units in and `width` wide.
UiRect& LeftBox(GameObject& object, float left, float width) {
  auto& rect = object.AddComponent<UiRect>();
  // The anchors span the parent's height, so a zero in SizeDelta means full height; with the pivot
  // on the left side, `left` is where the box begins, not its middle.
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  rect.Pivot = {0.0f, 0.5f};
  rect.SizeDelta = {width, 0.0f};
  rect.AnchoredPosition = {left, 0.0f};
  return rect;
}

engine::UiImage& Panel(GameObject& object, Color color, float corner) {
  auto& image = object.AddComponent<engine::UiImage>(color, corner);
  image.RaycastTarget = false;
  return image;
}

engine::UiText& Label(GameObject& object, float size, Color color, engine::HorizontalAlign align) {
  auto& label = object.AddComponent<engine::UiText>("", size, color);
  label.Horizontal = align;
  label.OutlineColor = kTextOutline;
  label.OutlineWidth = 4.0f;
  // Text too long for its box shrinks from `size`, but not below 24 units.
  label.AutoSize = true;
  label.MinFontSize = 24.0f;
  return label;
}

// Small gold diamonds around the player's row, shown with the new rank.
GameObject& Sparkles(GameObject& row) {
  GameObject& sparkles = Child("Sparkles", row);
  Stretched(sparkles);
  // x and y are fractions of the row, z the side in units: the first is a 30-unit square centred
  // 24 units from the left edge of the 800-wide row.
  const std::vector<glm::vec3> spots{{0.03f, 0.92f, 30.0f}, {0.97f, 0.9f, 36.0f}, {0.99f, 0.18f, 22.0f},
                                     {0.02f, 0.1f, 24.0f}};
  for (const glm::vec3& spot : spots) {
    GameObject& diamond = Child("Sparkle", sparkles);
    diamond.AddComponent<UiRect>(glm::vec2(spot.x, spot.y), glm::vec2(spot.z));
    Panel(diamond, Color::White, 4.0f);
    diamond.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  }
  return sparkles;
}

void BuildRow(GameObject& root) {
  auto& rect = root.AddComponent<UiRect>(glm::vec2(0.5f, 1.0f), glm::vec2(LeaderboardTemplates::kRowWidth,
                                                                          LeaderboardTemplates::kRowHeight));
  // Hung by its top edge, so a row's position is that of its top, like the list it goes into.
  rect.Pivot = {0.5f, 1.0f};
  root.AddComponent<engine::UiGroup>();
  auto& slot = root.AddComponent<LeaderboardPlayerSlot>();

  GameObject& glow = Child("Glow", root);
  Stretched(glow, 16.0f);
  // The corner radius grows by as much as the rect, which keeps the rims even around the bends.
  Panel(glow, kGlow, kCorner + 16.0f);
  GameObject& outline = Child("Outline", root);
  Stretched(outline, 6.0f);
  Panel(outline, kGold, kCorner + 6.0f);
  GameObject& background = Child("Background", root);
  Stretched(background);
  // Clear until coloured through the slot's pointer; the outline beneath is reduced to a 6-unit
  // rim only once this covers its middle.
  slot.m_Background = &Panel(background, Color::Clear, kCorner);
  GameObject& rankBox = Child("RankBackground", root);
  LeftBox(rankBox, 0.0f, kRankBoxWidth);
  slot.m_RankBackground = &Panel(rankBox, Color::Clear, kCorner);

  GameObject& medal = Child("Medal", root);
  medal.AddComponent<UiRect>(glm::vec2(0.0f, 0.5f), glm::vec2(104.0f), glm::vec2(0.5f * kRankBoxWidth, 0.0f));
  slot.m_Medal = &Panel(medal, Color::White, 0.0f);
  GameObject& rank = Child("RankTxt", root);
  LeftBox(rank, 8.0f, kRankBoxWidth - 16.0f);
  slot.m_RankTxt = &Label(rank, 52.0f, kText, engine::HorizontalAlign::Center);

  GameObject& flag = Child("Flag", root);
  flag.AddComponent<UiRect>(glm::vec2(0.0f, 0.5f), glm::vec2(kFlagWidth, kFlagHeight),
                            glm::vec2(kRankBoxWidth + 20.0f + 0.5f * kFlagWidth, 0.0f));
  slot.m_FlagIcon = &Panel(flag, Color::White, 6.0f);
  GameObject& name = Child("PlayerName", root);
  // The name runs from 272 to 588 (316 wide) and the score from 596 to 776, so 8 units separate
  // them and 24 remain at the right edge.
  LeftBox(name, kNameLeft, LeaderboardTemplates::kRowWidth - kNameLeft - kScoreWidth - 32.0f);
  slot.m_PlayerName = &Label(name, 48.0f, kText, engine::HorizontalAlign::Left);
  GameObject& score = Child("Score", root);
  LeftBox(score, LeaderboardTemplates::kRowWidth - kScoreWidth - 24.0f, kScoreWidth);
  slot.m_Score = &Label(score, 50.0f, kGold, engine::HorizontalAlign::Right);

  slot.m_Outline = &outline;
  slot.m_FXValidation = {&glow, &Sparkles(root)};
  // The glow goes behind everything, the sparkles over it.
  glow.GetTransform().SetSiblingIndex(0);
  for (const auto& effect : slot.m_FXValidation) effect->SetActive(false);
}

void BuildView(GameObject& root, const std::shared_ptr<const LeaderboardData>& data,
               const std::shared_ptr<const LeaderboardAnimationData>& animation,
               const std::shared_ptr<engine::FlagPool>& flags) {
  const float window = LeaderboardTemplates::WindowHeight(*data);
  const float pitch = LeaderboardTemplates::kRowHeight + data->margin;
  const float padding = LeaderboardTemplates::kPadding;
  // Wide enough for the player's row enlarged during the climb.
  root.AddComponent<UiRect>(glm::vec2(0.5f), glm::vec2(LeaderboardTemplates::kPanelWidth, window + 2.0f * padding));
  auto& view = root.AddComponent<LeaderboardLayoutView>();
  GameObject& panel = Child("Panel", root);
  Stretched(panel);
  Panel(panel, kPanel, 44.0f);

  GameObject& windowObject = Child("Window", root);
  // Insetting by the padding takes back what was added to the root's height, so this rect is
  // exactly `window` tall; at 820 wide it leaves 10 units on each side of a row.
  Stretched(windowObject, -padding);
  // The list starts one place above the window: FocusOnSlotIndex(1), where the show puts it,
  // brings the first row to the window's top edge.
  GameObject& origin = Child("ScrollOrigin", windowObject);
  auto& originRect = origin.AddComponent<UiRect>(glm::vec2(0.5f, 1.0f),
                                                 glm::vec2(LeaderboardTemplates::kRowWidth, 0.0f), glm::vec2(0.0f, pitch));
  originRect.Pivot = {0.5f, 1.0f};
  auto& viewport = windowObject.AddComponent<LeaderboardViewport>();
  viewport.View = &view;
  viewport.Origin = &originRect;
  viewport.WindowHeight = window;
  viewport.FadeDistance = padding;
  GameObject& list = Child("Slots", origin);
  auto& slots = list.AddComponent<UiRect>(glm::vec2(0.5f, 1.0f), glm::vec2(LeaderboardTemplates::kRowWidth, 0.0f));
  slots.Pivot = {0.5f, 1.0f};

  view.m_SlotParent = &slots;
  // A name, not an object: the row template has to be registered under it before the view can make
  // rows, so Register adds both.
  view.m_SlotTemplate = LeaderboardTemplates::kPlayerSlot;
  view.m_LeaderboardData = data;
  view.m_LeaderboardAnimationData = animation;
  view.m_FlagPool = flags;
}

}  // namespace

float LeaderboardTemplates::WindowHeight(const LeaderboardData& data) {
  // The visible rows have one gap fewer than their number, hence the margin taken off: 8 slots
  // with a margin of 10 give 7 * 128 - 10 = 886. Needs at least 2 slots to leave a row visible.
  return static_cast<float>(data.slotCount - 1) * (kRowHeight + data.margin) - data.margin;
}

void LeaderboardTemplates::Register(engine::Templates& templates) { Register(templates, LeaderboardFile::Load()); }

void LeaderboardTemplates::Register(engine::Templates& templates, const LeaderboardContent& content) {
  // Copied because `content` may be gone after this returns, as the temporary from the
  // one-argument overload is; the captured shared pointers keep the copies alive for the builder.
  auto data = std::make_shared<const LeaderboardData>(content.Data);
  auto animation = std::make_shared<const LeaderboardAnimationData>(content.Animation);
  // One pool for every copy of the panel: each flag is drawn once, the first time it comes up.
  auto flags = std::make_shared<engine::FlagPool>();
  templates.Register(kPlayerSlot, [](GameObject& root) { BuildRow(root); });
  templates.Register(kLayoutView,
                     [data, animation, flags](GameObject& root) { BuildView(root, data, animation, flags); });
}

}  // namespace game
