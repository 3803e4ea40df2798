#pragma once
// IncrementalGlow: the soft halo behind an upgrade button that says "press me" — blue while
// the coin purchase is affordable, gold while the button offers the advert. Playing, it
// breathes (its alpha swings between kLowAlpha and its authored alpha and back, forever);
// stopped, it is switched off. Playing it again while it plays changes nothing, so the
// button can ask for it on every redraw without restarting the breath.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class UiImage;
}

namespace game {

class IncrementalGlow final : public engine::Component {
 public:
  static constexpr float kBreathSeconds = 0.7f;
  // The share of the authored alpha the halo fades down to.
  static constexpr float kLowShare = 0.5f;

  // The halo is the image on its own object; the scene makes the object switched off.
  void OnDestroy() override;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

 private:
  // The halo image and its authored alpha, taken at the first Play.
  engine::UiImage* Image();

  engine::Ref<engine::UiImage> image_;
  float fullAlpha_ = 1.0f;
  engine::TweenHandle breath_;
  bool playing_ = false;
};

}  // namespace game
