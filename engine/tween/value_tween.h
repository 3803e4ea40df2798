#pragma once
// ValueTween: tweens of any float, vec2, vec3 or Color reached through a getter and a setter,
// built here for whoever adds them to a TweenManager (the game's Tweens::To, the UI's tweens).

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/tween/tween.h"

namespace engine {

class ValueTween {
 public:
  static Tween Of(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween Of(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                  float duration);
  static Tween Of(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                  float duration);
  static Tween Of(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  // Alpha only: the colour channels are read live and written back as they are.
  static Tween Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                     float duration);
};

}  // namespace engine
