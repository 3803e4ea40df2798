/*
 * Passes reads and writes straight to the preferences store, handing the default along on reads.
 */
#include "game/persistence/string_property.h"

#include "engine/runtime/prefs.h"

namespace game {

std::string StringProperty::Get() const { return engine::Prefs::GetString(PropertyName(), DefaultValue()); }

void StringProperty::Set(std::string val) { engine::Prefs::SetString(PropertyName(), val); }

}  // namespace game
