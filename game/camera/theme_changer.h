#pragma once
// ThemeChanger: places the background of the current level on every level load. The themes
// take turns every LevelsPerTheme levels; a bonus level has its own background instead. The
// background is made from its template and fitted to the board by its ResizableBG; the one
// before it goes at once (hidden now, destroyed at the end of the frame), so one background
// is ever in place. The audio manager asks GetBGIndex() which theme's music to play.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class ThemeChanger final : public engine::Component {
 public:
  // [SECTION] scene fields
  // Background templates, in the order the levels go through them.
  std::vector<std::string> BGs;
  std::string BonusBG;
  int32_t LevelsPerTheme = 0;
  // The background in place, or none.
  engine::Ref<engine::GameObject> CurrentBG;

  void Awake() override;
  void OnDestroy() override;

  // The theme of the stored level: (LevelTotal / LevelsPerTheme) modulo the number of themes;
  // 0 when LevelsPerTheme is 0 or there are no themes.
  int32_t GetBGIndex() const;
  // On every level load: the bonus background on a bonus level, else theme GetBGIndex().
  void LoadBG();
  // Developer tools: theme `index` whatever the level. An index with no theme is one log
  // line and leaves the background in place.
  void DebugLoadBG(int32_t index);

 private:
  void RemoveBG();
  void PlaceBG(const std::string& templateName);
};

}  // namespace game
