// The new-feature card: "NEW FEATURE!", the feature's title, its live picture from the
// preview rig over a soft pulsing glow and a turning ring of rays, a line of encouragement and
// the continue control. The glow and the rays are drawn here in code, white on clear, and
// tinted gold by their images.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/scene_api.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/new_feature_dialog.h"
#include "game/hud/korvex_button.h"
#include "game/scenes/dialog_templates.h"
#include "game/scenes/start_look.h"
#include "game/scenes/ui_blocks.h"

namespace game {
namespace {

using Picture = std::shared_ptr<const engine::Texture>;
using engine::Color;
using engine::GameObject;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr int kPictureSide = 256;
constexpr int kRays = 12;
// The picture's middle on the card.
constexpr glm::vec2 kStage{0.0f, 60.0f};
constexpr Color kGlow{1.0f, 0.82f, 0.35f, 0.85f};
constexpr Color kRayTint{1.0f, 0.86f, 0.45f, 0.35f};

// White on clear, its alpha made by `alpha` from the point's distance (0 centre, 1 edge) and
// angle (radians).
template <class F>
Picture Draw(F alpha) {
  constexpr int n = kPictureSide;
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n * 4), 255);
  const float half = static_cast<float>(n) * 0.5f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float a = std::clamp(alpha(std::hypot(dx, dy), std::atan2(dy, dx)), 0.0f, 1.0f);
      rgba[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  return engine::Texture::FromPixels(n, n, std::move(rgba));
}

// Bright in the middle, fading smoothly to nothing at the edge.
Picture SoftGlow() {
  return Draw([](float r, float) {
    const float t = std::max(0.0f, 1.0f - r);
    return t * t * (3.0f - 2.0f * t);
  });
}

// Wedges round the middle, fading out towards the edge and towards their own sides.
Picture Rays() {
  return Draw([](float r, float angle) {
    if (r > 1.0f || r < 0.12f) return 0.0f;
    const float turn = angle / (2.0f * std::numbers::pi_v<float>) * static_cast<float>(kRays);
    const float across = std::abs(turn - std::round(turn)) * 2.0f;  // 0 on a ray's middle, 1 between
    const float wedge = std::clamp((0.55f - across) / 0.2f, 0.0f, 1.0f);
    return wedge * (1.0f - r) * std::min(1.0f, (r - 0.12f) * 6.0f);
  });
}

UiPlacement At(glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) { return UiPlacement::At(kCentre, size, position); }

engine::UiRect& Element(const char* name, GameObject& card, glm::vec2 size, glm::vec2 position) {
  GameObject& element = engine::NewObject(name, &card.GetTransform());
  auto& rect = element.AddComponent<engine::UiRect>();
  rect.SetAnchors(kCentre, kCentre);
  rect.SizeDelta = size;
  rect.AnchoredPosition = position;
  return rect;
}

void BuildNewFeatureDialog(GameObject& root, const Picture& glow, const Picture& rays) {
  auto& dialog = root.AddComponent<NewFeatureDialog>();
  GameObject& card =
      DialogTemplates::AddCard(root, {DialogTemplates::kCardWidth, DialogTemplates::kNewFeatureCardHeight});

  engine::UiImage& ring = UiBlocks::AddIcon("Rays", card, At({800.0f, 800.0f}, kStage), rays, kRayTint);
  engine::UiImage& halo = UiBlocks::AddIcon("Glow", card, At({720.0f, 720.0f}, kStage), glow, kGlow);
  engine::UiImage& picture =
      UiBlocks::AddIcon(DialogTemplates::kFeaturePreview, card, At({620.0f, 620.0f}, kStage), nullptr);
  dialog.glow2 = &ring;
  dialog.glow1 = &halo;
  dialog.image = &picture;

  engine::UiRect& header = Element("HeaderBlock", card, {800.0f, 120.0f}, {0.0f, 590.0f});
  UiBlocks::AddLabel("Header", header.GetGameObject(), UiPlacement::Fill(), "NEW FEATURE!", 80.0f, StartLook::Title);
  engine::UiRect& title = Element("TitleBlock", card, {800.0f, 140.0f}, {0.0f, 455.0f});
  dialog.Title = &UiBlocks::AddLabel("Title", title.GetGameObject(), UiPlacement::Fill(), "", 112.0f);
  engine::UiRect& hint = Element("HintBlock", card, {780.0f, 100.0f}, {0.0f, -330.0f});
  UiBlocks::AddLabel("Hint", hint.GetGameObject(), UiPlacement::Fill(), "Coming up in this level!",
                     StartLook::CaptionSize + 8.0f, StartLook::Hint);
  engine::UiRect& proceed = Element("ContinueBlock", card, {540.0f, 170.0f}, {0.0f, -540.0f});
  KorvexButton& button = UiBlocks::AddButton(DialogTemplates::kContinueButton, proceed.GetGameObject(),
                                             UiPlacement::Fill(), StartLook::Positive, 60.0f);
  UiBlocks::AddLabel("Caption", button.GetGameObject(), UiPlacement::Fill(), "CONTINUE", 80.0f);
  button.OnClick(&dialog, &NewFeatureDialog::OnContinueClicked);
  dialog.continueButton = &button.GetGameObject();
  dialog.animatedElements1 = {&header, &title, &hint, &proceed};
}

}  // namespace

void DialogTemplates::RegisterNewFeature(engine::Templates& templates) {
  const Picture glow = SoftGlow();
  const Picture rays = Rays();
  templates.Register(NewFeatureDialog::kTemplateName,
                     [glow, rays](GameObject& root) { BuildNewFeatureDialog(root, glow, rays); });
  templates.AddToFolder(DialogMgr::kTemplateFolder, NewFeatureDialog::kTemplateName);
}

}  // namespace game
