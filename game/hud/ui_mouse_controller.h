#pragma once
// UIMouseController: a pointer image drawn on the UI over everything, following the finger or
// the mouse, for demonstrations and recordings. It shows the pressed image while a touch is
// held and raises OnPressedButton / OnReleasedButton as touches begin and end. It starts
// hidden; EnableMouse, DisableMouse or the Space key show and hide it.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace game {

enum class CursorType { Default, Clicked };

class UIMouseController final : public engine::Component {
 public:
  // [SECTION] scene fields
  std::shared_ptr<const engine::Texture> cursor;
  std::shared_ptr<const engine::Texture> cursorClicked;
  // The drawn pointer, placed at the pointer position plus Offset (screen pixels).
  engine::Ref<engine::UiRect> Hand;
  glm::vec2 Offset{0.0f};
  engine::Ref<engine::UiImage> Image;

  // [SECTION] shared state
  // A touch is held (set on its begin, cleared on its end).
  static inline bool PressedDown = false;
  static inline engine::Notification<> OnPressedButton;
  static inline engine::Notification<> OnReleasedButton;

  void Awake() override;
  void Update() override;

  void EnableMouse();
  void DisableMouse();
  bool IsShown() const;
  void ChangeCursor(CursorType cursorType);
};

}  // namespace game
