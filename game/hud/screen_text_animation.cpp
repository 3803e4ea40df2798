/*
 * Animate turns screen fractions into pixels and passes them to Initialize, which wakes the
 * object, resets its text, alpha, position and scale, and builds one sequence on absolute times:
 * pop from 0 to 0.2 s, rise from 0.2 to 1.7 s, fade from 2.4 to 2.9 s. When the sequence
 * completes, Deactivate switches the object off again. The sequence handle is kept so that a new
 * message or the object's destruction can kill the running one.
 */
#include "game/hud/screen_text_animation.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/runtime/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void ScreenTextAnimation::Awake() {
  SceneSingleton::Awake();
  GetGameObject().SetActive(false);
}

void ScreenTextAnimation::OnDestroy() { sequence.Kill(); }

void ScreenTextAnimation::Animate(const std::string& message, float x_percentage_pos, float y_percentage_pos) {
  ScreenTextAnimation* instance = Instance();
  if (!instance) return;
  const engine::UiRect* rect = instance->GetGameObject().GetComponent<engine::UiRect>();
  const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!canvas) return;
  const glm::vec2 screen = canvas->ScreenSize();
  instance->Initialize(message, {screen.x * x_percentage_pos, screen.y * y_percentage_pos});
}

void ScreenTextAnimation::Initialize(const std::string& message, glm::vec2 startPosition) {
  engine::GameObject& object = GetGameObject();
  object.SetActive(true);
  engine::UiText* label = messageText.Get();
  if (label) {
    label->Text = message;
    // The previous message may have left the label partly or wholly faded.
    label->Color.a = 1.0f;
  }
  engine::UiRect* rect = object.GetComponent<engine::UiRect>();
  if (rect) rect->SetScreenPosition(startPosition);
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0.0f));
  // The old sequence must go before its handle is replaced; left running, it would pull against
  // the new tweens and its completion would hide the new message early.
  sequence.Kill();
  sequence = engine::Tweens::NewSequence().SetTarget(object);
  sequence.Insert(0.0f, engine::Tweens::Scale(transform, 1.0f, kPopSeconds));
  if (rect) {
    const engine::Canvas* canvas = rect->GetCanvas();
    // Anchored positions are in canvas units: at a scale factor of 2, the 100 pixel rise becomes
    // 50 units.
    const float unitsPerPixel = canvas ? 1.0f / canvas->ScaleFactor() : 1.0f;
    // Reads the anchored position after SetScreenPosition has placed the message, so the rise
    // starts from the new point.
    const glm::vec2 risen = rect->AnchoredPosition + glm::vec2(0.0f, kRisePixels * unitsPerPixel);
    sequence.Insert(kPopSeconds, engine::UiTweens::AnchorMove(*rect, risen, kRiseSeconds));
  }
  if (label) sequence.Insert(kFadeAt, engine::UiTweens::Fade(*label, 0.0f, kFadeSeconds));
  // The callback runs later, so it holds a Ref and checks it instead of relying on a raw pointer.
  engine::Ref<ScreenTextAnimation> self = this;
  sequence.OnComplete([self] {
    if (ScreenTextAnimation* shown = self.Get()) shown->Deactivate();
  });
  // Over whatever else the HUD shows.
  transform.SetSiblingIndex(SIZE_MAX);
}

void ScreenTextAnimation::Deactivate() { GetGameObject().SetActive(false); }

}  // namespace game
