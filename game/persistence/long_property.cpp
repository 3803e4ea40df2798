/*
 * Keeps a 64-bit value in a Prefs string, converting through DecimalText on each read and write.
 */
#include "game/persistence/long_property.h"

#include "engine/core/log.h"
#include "engine/runtime/prefs.h"
#include "game/persistence/decimal_text.h"
#include "game/persistence/saturating_add.h"

namespace game {

int64_t LongProperty::Get() const {
  // The default is passed as text, so a missing key takes the same parse path and logs no error.
  const std::string text = engine::Prefs::GetString(PropertyName(), DecimalText::FormatInt64(DefaultValue()));
  if (const std::optional<int64_t> value = DecimalText::ParseInt64(text)) return *value;
  engine::Log::Error("LongProperty \"{}\": stored text \"{}\" is not a 64-bit decimal integer, reading {}",
                     PropertyName(), text, DefaultValue());
  return DefaultValue();
}

void LongProperty::Set(int64_t val) { engine::Prefs::SetString(PropertyName(), DecimalText::FormatInt64(val)); }

// After unreadable text the sum starts from the default, and Set then replaces the damaged text.
void LongProperty::Increase(int64_t val) { Set(SaturatingAdd(Get(), val)); }

}  // namespace game
