/*
 * Passes the float straight to and from Prefs, handing over the default for a key with no value.
 */
#include "game/persistence/float_property.h"

#include "engine/runtime/prefs.h"

namespace game {

float FloatProperty::Get() const { return engine::Prefs::GetFloat(PropertyName(), DefaultValue()); }

void FloatProperty::Set(float val) { engine::Prefs::SetFloat(PropertyName(), val); }

}  // namespace game
