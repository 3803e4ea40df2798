/*
 * Reads and writes go straight to Prefs, and Increase builds on both, so a missing key counts up
 * from the default.
 */
#include "game/persistence/int_property.h"

#include "engine/runtime/prefs.h"
#include "game/persistence/saturating_add.h"

namespace game {

int32_t IntProperty::Get() const { return engine::Prefs::GetInt(PropertyName(), DefaultValue()); }

void IntProperty::Set(int32_t val) { engine::Prefs::SetInt(PropertyName(), val); }

void IntProperty::Increase(int32_t val) { Set(SaturatingAdd(Get(), val)); }

}  // namespace game
