#include "game/persistence/date_time_property.h"

#include "engine/core/log.h"
#include "engine/runtime/prefs.h"
#include "game/persistence/decimal_text.h"
#include "game/persistence/packed_date.h"

namespace game {

DateTime DateTimeProperty::Get() const {
  const std::string text = engine::Prefs::GetString(PropertyName());
  if (const std::optional<int64_t> packed = DecimalText::ParseInt64(text)) {
    if (const std::optional<DateTime> value = PackedDate::Unpack(*packed)) return *value;
  }
  // A date never written (a timer never started) is no fault of the save; other text is.
  if (text.empty()) {
    engine::Log::Warning("DateTimeProperty \"{}\": no date stored, reading the default", PropertyName());
  } else {
    engine::Log::Error("DateTimeProperty \"{}\": stored text \"{}\" is not a packed date, reading the default",
                       PropertyName(), text);
  }
  return DefaultValue();
}

// Every DateTime lies inside the calendar, so packing cannot fail and needs no fallback.
void DateTimeProperty::Set(DateTime val) {
  engine::Prefs::SetString(PropertyName(), DecimalText::FormatInt64(PackedDate::Pack(val)));
}

}  // namespace game
