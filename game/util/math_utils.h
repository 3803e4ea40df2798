#pragma once
// MathUtils: number helpers. The ones the game leans on are the compact coin text
// (FormatNumber), the cached texts of small numbers (GetStringNumber) and the count-up of a
// coin label (MoneyCounter); the fixed number texts other code shows (FormatD2 for clock
// parts, FormatFloat for the shortest text of a float) live here too. The rest are general
// helpers kept for scene code.
//
// Texts use the English number format throughout: a comma groups thousands, a point
// separates decimals. A device's own locale is not consulted, so every device shows the same.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/persistence/date_time.h"

namespace engine {
class UiText;
}

namespace game {

class MathUtils {
 public:
  static constexpr int kStringNumberCount = 10000;

  // [SECTION] number texts
  // "9,999", "12K", "1,234K", "12M", "1,234M", "-5,000": see the .cpp for the bands.
  static std::string FormatNumber(int64_t num);
  static std::string FormatNumber(int32_t num);
  // The decimal text of i, from a table made once for 0..9999 (coin labels count every frame).
  static std::string GetStringNumber(int32_t i);
  // At least two digits, never truncated: 5 -> "05", 123 -> "123", -5 -> "-05".
  static std::string FormatD2(int64_t value);
  // The shortest text that reads back as the same float: 1.5 -> "1.5", 3 -> "3",
  // 2.6 -> "2.6", 1e-05 -> "1E-05", 1e+07 -> "1E+07".
  static std::string FormatFloat(float value);

  // [SECTION] count-up label
  // Receives each text of a count; answers false once the label is gone, which ends it.
  using TextSink = std::function<bool(const std::string&)>;
  // Counts a label from one amount to the other over `duration` seconds of game time, one
  // text per frame: preString + FormatNumber(amount). The first text (written at once, when
  // the routine starts) shows the start amount, the last exactly the end amount; a duration
  // of 0 or less writes the end amount at once. Start it on a component: it stops with it.
  static engine::Routine MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue, TextSink text, float duration,
                                      std::string preString);
  static engine::Routine MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue, engine::Ref<engine::UiText> text,
                                      float duration, std::string preString);
  // The amount shown at `t` seconds into a count (exposed for the counter and its tests).
  static int64_t CountedAmount(int64_t startMoneyValue, int64_t endMoneyValue, float t, float duration);

  // [SECTION] general helpers
  // Roman numeral; 0 is "". Throws std::out_of_range below 0 or above 3999.
  static std::string ToRoman(int number);
  // center + radius * (cos a, sin a), a in degrees.
  static glm::vec2 PosAtCircle(glm::vec2 center, float radius, float angle);
  // Linear map of x from one range onto another, not clamped. A collapsed input range maps
  // everything to out_min (instead of dividing by zero).
  static float Map(float x, float in_min, float in_max, float out_min, float out_max);
  // angle (degrees) limited to [min, max], trying the turn either side of it first.
  static float ClampAngle(float angle, float min, float max);
  // The remainder moved into 0..m-1 for positive m. m == 0 is logged and gives 0.
  static int Mod(int x, int m);
  // Uniform shuffle in place (each index swaps with itself or a later one).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      const int j = engine::Random::Range(i, count);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
  // A uniform point of the ball of radius `dist` around `origin`, moved to the nearest point of
  // the navigation surface within `dist` on the areas of `layermask`. Our engine has no
  // navigation surface (nothing in the game walks agents over one), so every point counts as
  // on it and the point comes back as drawn; the mask, which would pick the surface's areas,
  // has nothing to pick from.
  static glm::vec3 RandomNavSphere(glm::vec3 origin, float dist, uint32_t layermask);
  // pos plus the (x, z) of a uniform point of the ball of `radius`; the height is kept.
  static glm::vec3 RandomWanderPoint(glm::vec3 pos, float radius);
  // Seconds from 1970-01-01 00:00:00 to dateTime, by plain difference of the tick counts:
  // no time-zone conversion, whatever the date's kind.
  static double DateTimeToUnixTimestamp(const DateTime& dateTime);
};

}  // namespace game
