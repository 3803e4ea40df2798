/*
 * Fills the two labels and keeps the two answer callbacks; a click runs its callback if one is
 * set, and a label the template lacks is skipped.
 */
#include "game/dialogs/message_dialog.h"

#include "engine/ui/ui_text.h"

namespace game {

void MessageDialog::Initialize(std::string titleText, std::string messageText, std::function<void()> onYes,
                               std::function<void()> onNo) {
  if (engine::UiText* label = title.Get()) label->Text = std::move(titleText);
  if (engine::UiText* label = message.Get()) label->Text = std::move(messageText);
  OnYes = std::move(onYes);
  OnNo = std::move(onNo);
}

void MessageDialog::YesClicked() {
  if (OnYes) OnYes();
}

void MessageDialog::NoClicked() {
  if (OnNo) OnNo();
}

}  // namespace game
