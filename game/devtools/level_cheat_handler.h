#pragma once
// LevelCheatHandler: the level widget of the debug panel. Its label reads "Level " and the
// level total (0 for the first level) whenever it is shown; next and previous move it by one,
// never below 0. The level playing is not reloaded: the new number counts from the next load.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"

namespace game {

class LevelCheatHandler final : public engine::Component {
 public:
  engine::Ref<engine::UiText> LevelText;

  void OnEnable() override { Refresh(); }
  void OnNextClicked();
  void OnPreviousClicked();

 private:
  void Refresh();
};

}  // namespace game
