#pragma once
// MessageDialog: a titled yes/no question. It does not close itself: each answer's callback
// hides it (or leaves it open on purpose).

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "game/dialogs/base_dialog.h"

namespace engine {
class UiText;
}

namespace game {

class MessageDialog final : public BaseDialog {
 public:
  static constexpr const char* kTemplateName = "MessageDialog";

  engine::Ref<engine::UiText> title;
  engine::Ref<engine::UiText> message;
  std::function<void()> OnYes;
  std::function<void()> OnNo;

  void OnCreate() override {}

  void Initialize(std::string titleText, std::string messageText, std::function<void()> onYes,
                  std::function<void()> onNo);
  // Bound to the two buttons; an empty callback leaves the dialog open.
  void YesClicked();
  void NoClicked();
};

}  // namespace game
