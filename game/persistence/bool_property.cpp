/*
 * Maps the flag to an integer in Prefs, passing the default as 1 or 0 so that it goes through the
 * same test.
 */
#include "game/persistence/bool_property.h"

#include "engine/runtime/prefs.h"

namespace game {

bool BoolProperty::Get() const { return engine::Prefs::GetInt(PropertyName(), DefaultValue() ? 1 : 0) == 1; }

void BoolProperty::Set(bool val) { engine::Prefs::SetInt(PropertyName(), val ? 1 : 0); }

}  // namespace game
