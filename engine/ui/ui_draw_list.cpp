/*
 * Flattens the UI tree into draw items for one frame. Root canvases first receive the screen size,
 * then the tree is walked and each live image or text component of a visible node appends an item
 * with pixel sizes and final alpha worked out. Items point at objects, sprites and layouts instead
 * of copying them, so the list must be used while those still exist.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

void AddImage(const UiNode& node, const UiImage& image, std::vector<UiDrawItem>& out) {
  const float amount = std::clamp(image.FillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  UiImageDraw draw;
  draw.Object = node.Object;
  draw.Frame = node.Frame;
  draw.Visible = FilledArea(node.Frame.Area, image.Method, image.Origin, amount);
  draw.Color = image.Color.WithAlpha(image.Color.a * node.Alpha);
  const float shortSide = std::min(node.Frame.Area.Width, node.Frame.Area.Height);
  // The cap is half the short side, so a 100 by 40 element rounds by at most 20 px. A negative
  // side is raised to 0 first, because std::clamp needs its upper bound to be no less than its
  // lower one.
  draw.CornerRadius = std::clamp(image.CornerRadius * node.UnitScale, 0.0f, 0.5f * std::max(shortSide, 0.0f));
  draw.Sprite = image.Sprite.get();
  // A full circle needs no cut by angle, so at amount 1 the image is drawn as an ordinary one.
  draw.Radial = image.Method == FillMethod::Radial360 && amount < 1.0f;
  draw.RadialStart = RadialStartAngle(image.Origin);
  draw.RadialAmount = amount;
  draw.Clockwise = image.Clockwise;
  out.emplace_back(draw);
}

void AddText(const UiNode& node, const UiText& text, FontMetrics& metrics, std::vector<UiDrawItem>& out) {
  if (text.Text.empty()) return;
  UiTextDraw draw;
  draw.Object = node.Object;
  draw.Frame = node.Frame;
  draw.Layout = &text.Layout(node.Frame.Area.Size(), node.UnitScale, metrics);
  if (draw.Layout->Glyphs.empty()) return;
  draw.Color = text.Color.WithAlpha(text.Color.a * node.Alpha);
  // The outline fades with the label, so that fading a label's colour fades all of it.
  draw.OutlineColor = text.OutlineColor.WithAlpha(text.OutlineColor.a * text.Color.a * node.Alpha);
  draw.OutlineWidth = std::max(0.0f, text.OutlineWidth * node.UnitScale);
  out.emplace_back(draw);
}

}  // namespace

void BuildUiDrawList(glm::vec2 screenSize, FontMetrics& metrics, std::vector<UiDrawItem>& out) {
  out.clear();
  // This has to precede the walk: a canvas derives both its root frame and its scale factor from
  // the screen size.
  for (Canvas* c = Canvas::NextRootInDrawOrder(nullptr); c; c = Canvas::NextRootInDrawOrder(c)) c->SetScreenSize(screenSize);
  WalkUi([&](const UiNode& node) {
    if (node.Alpha <= 0.0f) return;
    for (const auto& component : node.Object->Components()) {
      if (!component->Enabled() || component->IsDestroying()) continue;
      if (const auto* image = dynamic_cast<const UiImage*>(component.get())) {
        if (image->Color.a > 0.0f) AddImage(node, *image, out);
      } else if (const auto* text = dynamic_cast<const UiText*>(component.get())) {
        if (text->Color.a > 0.0f) AddText(node, *text, metrics, out);
      }
    }
  });
}

}  // namespace engine
