/*
 * Chains two scalings on one ObjectScaler, the second started from the first one's callback.
 */
#include "game/units/hit_punch.h"

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/hud/object_scaler.h"
#include "game/util/const.h"

namespace game {

void HitPunch::Play(ObjectScaler& scaler) {
  if (scaler.IsScaling()) return;
  scaler.GetTransform().SetLocalScale(glm::vec3(1.0f));
  // The callback tests this Ref, so a scaler gone mid-punch just skips the way back.
  const engine::Ref<ObjectScaler> back = &scaler;
  scaler.ScaleTo(glm::vec3(kScale), Const::Curves().scalePunchIn, kInSeconds, 0.0f, [back] {
    if (ObjectScaler* s = back.Get()) s->ScaleTo(glm::vec3(1.0f), Const::Curves().scalePunchOut, kOutSeconds);
  });
}

}  // namespace game
