#include "game/hud/ui_mgr.h"

#include "engine/runtime/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "game/gameflow/g_mgr.h"
#include "game/hud/combo_text_ui.h"
#include "game/util/math_utils.h"

namespace game {

void UIMgr::UpdateRageMeter() {
  const GMgr* manager = GMgr::Instance();
  const float rage = manager ? manager->RageMeter : 0.0f;
  if (engine::UiImage* slider = RageMeterSlider.Get()) {
    engine::Tweens::Kill(*slider);
    engine::UiTweens::Fill(*slider, rage / 100.0f, 0.2f).SetEase(engine::Ease::Linear);
  }
  if (engine::UiText* text = RageMeterText.Get()) text->Text = "Rage " + MathUtils::FormatFloat(rage) + "%";
}

}  // namespace game
