/*
 * Keeps the unlock flags and the selection under keys built from the kind's declared name, and
 * draws a locked skin in two steps: gather the locked ids, then pick one by its place in that
 * list. A draw changes nothing in the profile, so unlocking the result is left to the caller.
 */
#include "game/economy/skin.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

std::string_view EnumName(SkinType type) {
  switch (type) {
    case SkinType::PLAYER_HELMET: return "PLAYER_HELMET";
  }
  return {};
}

Skin::Skin(SkinType type)
    : Type(type),
      Unlocked("skin_unlocked_" + KeyPartText(type), false),
      selected_("skin_selected_" + KeyPartText(type), 0) {}

void Skin::SetSelected(int32_t id) {
  selected_.Set(id);
  OnSelectedSkinChanged.Invoke();
}

std::optional<Skin::SkinResult> Skin::GetRandomSkinToUnlock() {
  std::vector<int32_t> locked;
  for (int32_t id = 0; id < SKIN_COUNT; ++id)
    if (!Unlocked.Get(id)) locked.push_back(id);
  if (locked.empty()) return std::nullopt;
  return RollSkin(locked);
}

std::optional<Skin::SkinResult> Skin::RollSkin(const std::vector<int32_t>& ids) {
  if (ids.empty()) {
    engine::Log::Warning("RollSkin: no skins to draw from");
    return std::nullopt;
  }
  // The upper bound is the size itself, so the index is valid only while Range leaves that bound
  // out: three ids give position 0, 1 or 2.
  const int32_t position = engine::Random::Range(0, static_cast<int32_t>(ids.size()));
  return SkinResult{ids[static_cast<size_t>(position)], this};
}

}  // namespace game
