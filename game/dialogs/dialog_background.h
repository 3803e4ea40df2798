#pragma once
// DialogBackground: the full-screen layer behind the dialog being shown. It dims the game
// (defaultColor to targetColor) and catches the taps meant for the game while a dialog is up;
// hidden, it is clear and lets every tap through. A tap on it is the manager's to pass on to
// the shown dialog (which closes only if it says it does).

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiImage;
}

namespace game {

class DialogBackground final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> background;
  engine::Color defaultColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color targetColor{0.0f, 0.0f, 0.0f, 0.6f};

  // The image lets taps through until a dialog is shown.
  void Awake() override;

  // Catches taps from now on and tweens to targetColor over `time` seconds (0: at once).
  void FadeIn(float time);
  // Lets taps through from now on and tweens to defaultColor.
  void FadeOut(float time);
  void FadeInImmediately() { FadeIn(0.0f); }
  void FadeOutImmediately() { FadeOut(0.0f); }
  // Bound to a tap on the image.
  void OnBackgroundClicked();

 private:
  void FadeTo(engine::Color color, float time, bool catchesTaps);
};

}  // namespace game
