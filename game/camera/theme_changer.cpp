#include "game/camera/theme_changer.h"

#include "engine/core/log.h"
#include "engine/runtime/scene_api.h"
#include "game/camera/resizable_bg.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"

namespace game {

void ThemeChanger::Awake() {
  GMgr::OnLevelLoaded.Remove(this, &ThemeChanger::LoadBG);
  GMgr::OnLevelLoaded.Add(this, &ThemeChanger::LoadBG);
}

void ThemeChanger::OnDestroy() { GMgr::OnLevelLoaded.Remove(this, &ThemeChanger::LoadBG); }

int32_t ThemeChanger::GetBGIndex() const {
  const auto count = static_cast<int32_t>(BGs.size());
  if (LevelsPerTheme <= 0 || count == 0) return 0;
  // The game never plays a level below 0, but a stored one must still name a theme.
  const int32_t turn = Storage::LevelTotal.Get() / LevelsPerTheme;
  return ((turn % count) + count) % count;
}

void ThemeChanger::LoadBG() {
  RemoveBG();
  if (BGs.empty()) return;
  // A scene with no bonus background keeps to the themes on bonus levels too.
  const bool bonus = GMgr::IsBonusLevel() && !BonusBG.empty();
  PlaceBG(bonus ? BonusBG : BGs[static_cast<size_t>(GetBGIndex())]);
}

void ThemeChanger::DebugLoadBG(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(BGs.size())) {
    engine::Log::Warning("DebugLoadBG: there is no theme {} ({} themes)", index, BGs.size());
    return;
  }
  RemoveBG();
  PlaceBG(BGs[static_cast<size_t>(index)]);
}

void ThemeChanger::RemoveBG() {
  engine::GameObject* current = CurrentBG.Get();
  if (!current) return;
  // Destroyed only at the end of the frame: hidden now, so that this frame draws one sky.
  current->SetActive(false);
  engine::Destroy(*current);
  CurrentBG.Reset();
}

void ThemeChanger::PlaceBG(const std::string& templateName) {
  engine::GameObject* background = engine::Instantiate(templateName);
  if (!background) return;
  CurrentBG = background;
  if (ResizableBG* fit = background->GetComponent<ResizableBG>()) fit->ResizeBG();
  else engine::Log::Warning("Background {} has no ResizableBG and stays where it was made", templateName);
}

}  // namespace game
