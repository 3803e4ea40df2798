#pragma once
// ServiceCard: one of the local SDK's screens (an advert, the banner strip, the privacy
// screen, ...) built from engine UI objects on its own canvas, sorted above the game's UI and
// kept across scene loads like the SDK itself. The card owns its objects: closing it, moving
// another card into it or letting it go out of scope destroys them. Headless runs build the
// very same objects, so tests find a card's buttons by name and tap them through Input.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class UiText;
class World;

// Where an element sits in its parent, as a UiRect takes it (reference units, 1080 x 1920).
struct CardRect {
  glm::vec2 AnchorMin{0.5f, 0.5f};
  glm::vec2 AnchorMax{0.5f, 0.5f};
  glm::vec2 Pivot{0.5f, 0.5f};
  glm::vec2 Position{0.0f, 0.0f};
  glm::vec2 Size{100.0f, 100.0f};

  // A fixed size pinned at a point of the parent.
  static CardRect At(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
  // The parent's whole rectangle, inset on every side.
  static CardRect Fill(float inset = 0.0f);
};

class ServiceCard {
 public:
  // Sorting orders of the service canvases: above any game canvas, the debug panel on top.
  static constexpr int kBannerOrder = 30000;
  static constexpr int kCardOrder = 30100;
  static constexpr int kDebugOrder = 30200;

  ServiceCard() = default;
  // Builds the card's canvas in that world.
  ServiceCard(World& world, std::string name, int sortingOrder);
  ~ServiceCard() { Close(); }
  ServiceCard(ServiceCard&& other) noexcept;
  ServiceCard& operator=(ServiceCard&& other) noexcept;
  ServiceCard(const ServiceCard&) = delete;
  ServiceCard& operator=(const ServiceCard&) = delete;

  // The card's objects still exist (a scene load does not take them; a runtime shutdown does).
  bool IsOpen() const { return root_.Get() != nullptr; }
  GameObject* Root() const { return root_.Get(); }
  void Close();
  // Hides or shows the card without rebuilding it (objects others added to it stay).
  void SetVisible(bool visible);

  // A coloured rectangle; catchesTaps makes it swallow taps to whatever lies below.
  GameObject& AddPanel(std::string name, GameObject& parent, const CardRect& rect, Color color,
                       bool catchesTaps, float cornerRadius = 0.0f);
  UiText& AddLabel(std::string name, GameObject& parent, const CardRect& rect, std::string text, float fontSize,
                   Color color = Color::White);
  // A tappable rectangle with a centred caption (the caption itself lets taps through).
  GameObject& AddButton(std::string name, GameObject& parent, const CardRect& rect, std::string caption,
                        Color color);

 private:
  Ref<GameObject> root_;
};

}  // namespace engine
