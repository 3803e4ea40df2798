/*
 * Builds UI elements by composing engine components on new objects. Panels, labels and icons start
 * from PlacedChild, which makes the child under its parent and gives it a rectangle, and then add
 * their one visible component. A button is a panel turned into a KorvexButton. Returned references
 * point to components on the new object, so callers can adjust them or hang further children on
 * it.
 */
#include "game/scenes/ui_blocks.h"

#include "engine/runtime/scene_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/hud/korvex_button.h"

namespace game {
namespace {

engine::GameObject& PlacedChild(std::string name, engine::GameObject& parent, const UiPlacement& place) {
  engine::GameObject& child = engine::NewObject(std::move(name), &parent.GetTransform());
  auto& rect = child.AddComponent<engine::UiRect>();
  // When both anchors are the same point, as from UiPlacement::At, their span is zero and Size is
  // the element's whole size. With Fill the span is the whole parent, so a Size of zero covers it
  // exactly.
  rect.SetAnchors(place.AnchorMin, place.AnchorMax);
  rect.SizeDelta = place.Size;
  rect.AnchoredPosition = place.Position;
  return child;
}

}  // namespace

engine::GameObject& UiBlocks::AddCanvas(std::string name, int sortingOrder) {
  engine::GameObject& root = engine::NewObject(std::move(name));
  root.AddComponent<engine::Canvas>(sortingOrder);
  return root;
}

engine::UiImage& UiBlocks::AddPanel(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                    engine::Color color, float cornerRadius) {
  return PlacedChild(std::move(name), parent, place).AddComponent<engine::UiImage>(color, cornerRadius);
}

engine::UiText& UiBlocks::AddLabel(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                   std::string text, float fontSize, engine::Color color) {
  engine::GameObject& object = PlacedChild(std::move(name), parent, place);
  auto& label = object.AddComponent<engine::UiText>(std::move(text), fontSize, color);
  label.AutoSize = true;
  return label;
}

engine::UiImage& UiBlocks::AddIcon(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                   std::shared_ptr<const engine::Texture> icon, engine::Color tint) {
  auto& image = PlacedChild(std::move(name), parent, place).AddComponent<engine::UiImage>(tint);
  image.Sprite = std::move(icon);
  image.RaycastTarget = false;
  return image;
}

KorvexButton& UiBlocks::AddButton(std::string name, engine::GameObject& parent, const UiPlacement& place,
                                  engine::Color color, float cornerRadius) {
  // The panel comes first because the KorvexButton is added to the panel's own object, so face and
  // control share one rectangle.
  engine::UiImage& face = AddPanel(std::move(name), parent, place, color, cornerRadius);
  return KorvexButton::AddTo(face.GetGameObject());
}

}  // namespace game
