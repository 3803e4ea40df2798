/*
 * Builds a screen as a tree of objects under one canvas root and tears it down through that root.
 * Each Add call creates a child in its parent's world, gives it a rectangle, then the image or
 * text to draw. The root reference is the card's only state, so a piece goes with the card only if
 * its parent lies under that root.
 */
#include "engine/services/service_card.h"

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

void Place(GameObject& object, const CardRect& rect) {
  auto& ui = object.AddComponent<UiRect>();
  ui.SetAnchors(rect.AnchorMin, rect.AnchorMax);
  ui.Pivot = rect.Pivot;
  ui.AnchoredPosition = rect.Position;
  ui.SizeDelta = rect.Size;
}

}  // namespace

CardRect CardRect::At(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

CardRect CardRect::Fill(float inset) {
  // The anchors span the parent, so the size is a difference from the parent's and is negative: an
  // inset of 8 gives -16 on each axis, leaving 184 x 64 of a 200 x 80 parent.
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
}

ServiceCard::ServiceCard(World& world, std::string name, int sortingOrder) {
  GameObject& root = world.CreateObject(std::move(name));
  root.AddComponent<Canvas>(sortingOrder);
  root.DontDestroyOnLoad();
  root_ = &root;
}

// The source must let go of the root, or its destructor would destroy the canvas this card now
// holds.
ServiceCard::ServiceCard(ServiceCard&& other) noexcept : root_(other.root_) { other.root_.Reset(); }

ServiceCard& ServiceCard::operator=(ServiceCard&& other) noexcept {
  if (this != &other) {
    // Closing comes before the new root is taken: scene loads do not remove the old canvas, so it
    // would stay with nothing left to close it.
    Close();
    root_ = other.root_;
    other.root_.Reset();
  }
  return *this;
}

void ServiceCard::Close() {
  // Without a driver the world the card lived in has gone or is going and takes the objects
  // with it; the Ref would read null, but the object table must not be touched once the
  // program is shutting down.
  if (Services::DriverWorld())
    if (GameObject* root = root_.Get(); root && !root->IsDestroying()) root->GetWorld().Destroy(*root);
  root_.Reset();
}

void ServiceCard::SetVisible(bool visible) {
  if (GameObject* root = root_.Get()) root->SetActive(visible);
}

GameObject& ServiceCard::AddPanel(std::string name, GameObject& parent, const CardRect& rect, Color color,
                                  bool catchesTaps, float cornerRadius) {
  GameObject& panel = parent.GetWorld().CreateObject(std::move(name), &parent.GetTransform());
  Place(panel, rect);
  auto& image = panel.AddComponent<UiImage>(color, cornerRadius);
  image.RaycastTarget = catchesTaps;
  return panel;
}

UiText& ServiceCard::AddLabel(std::string name, GameObject& parent, const CardRect& rect, std::string text,
                              float fontSize, Color color) {
  GameObject& label = parent.GetWorld().CreateObject(std::move(name), &parent.GetTransform());
  Place(label, rect);
  auto& ui = label.AddComponent<UiText>(std::move(text), fontSize, color);
  ui.Wrap = true;
  ui.AutoSize = true;
  return ui;
}

GameObject& ServiceCard::AddButton(std::string name, GameObject& parent, const CardRect& rect, std::string caption,
                                   Color color) {
  // The name is copied, not moved, because the caption's name is built from it next. Corners and
  // text scale with the height: 100 units give a radius of 25 and a font size of 45.
  GameObject& button = AddPanel(name, parent, rect, color, /*catchesTaps=*/true, rect.Size.y * 0.25f);
  AddLabel(name + "Caption", button, CardRect::Fill(8.0f), std::move(caption), rect.Size.y * 0.45f);
  return button;
}

}  // namespace engine
