// The profile's properties and the storage catalogue, written to and read back from the
// real SQLite store, down to the rows in the file.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/runtime/prefs.h"
#include "game/persistence/bool_property.h"
#include "game/persistence/date_time_property.h"
#include "game/persistence/dynamic_bool_property.h"
#include "game/persistence/dynamic_int_property.h"
#include "game/persistence/dynamic_string_property.h"
#include "game/persistence/int_property.h"
#include "game/persistence/long_property.h"
#include "game/persistence/storage.h"
#include "game/persistence/string_property.h"
#include "tests/game/profile_store_fixture.h"

namespace feature {
// Stands in for a game enumeration keyed by name; the gap at 5 has no declared name.
enum class FeatureType { ARMOR_CUBE = 4, BOMB_CUBE = 6 };
// Supplies the key text for a family keyed by this enumeration. A value without a declared name
// gives an empty view, and the family then uses the number instead, so 5 ends up as
// "FeatureAlreadyShown5".
std::string_view EnumName(FeatureType type) {
  switch (type) {
    case FeatureType::ARMOR_CUBE: return "ARMOR_CUBE";
    case FeatureType::BOMB_CUBE: return "BOMB_CUBE";
  }
  return {};
}
}  // namespace feature

namespace {

using engine::Prefs;
using feature::FeatureType;
using game::DateTime;
using game::DateTimeKind;
using game::Storage;

// The values of the kind column in the store's table. Longs and dates are kept as text, alongside
// plain strings.
constexpr int kKindInt = 0, kKindFloat = 1, kKindText = 2;

// One row without its key. The defaulted comparison lets whole maps of rows be compared in a
// single check.
struct StoredRow {
  int Kind;
  std::string Value;
  bool operator==(const StoredRow&) const = default;
};

// Reads the file through its own read-only connection instead of through Prefs, so the checks see
// what was really written. The store should be closed first. A file that cannot be opened gives an
// empty map, which then fails the comparison.
std::map<std::string, StoredRow> ReadRows(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::map<std::string, StoredRow> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    // If the statement cannot be prepared, select stays null: the loop is skipped and finalising
    // null does nothing.
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &select, nullptr);
    while (select && sqlite3_step(select) == SQLITE_ROW) {
      // The text is copied at once because SQLite's pointer is valid only until the next step or
      // conversion. Integer and float values are converted to text here as well, so all kinds can
      // be compared as strings.
      const auto text = [&](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
      };
      rows[text(0)] = {sqlite3_column_int(select, 1), text(2)};
    }
    // The statement has to be finalised before the connection is closed, or SQLite refuses the
    // close as busy.
    sqlite3_finalize(select);
  }
  // Outside the if because SQLite usually hands back a handle even when opening fails, and that
  // handle must be closed too.
  sqlite3_close(db);
  return rows;
}

DateTime Civil(int y, unsigned mo, unsigned d, int h, int mi, DateTimeKind kind) {
  return DateTime::FromCivil(y, mo, d, h, mi, 0, kind);
}

class PersistenceTest : public test::ProfileStoreTest {};

// [SECTION] what lands in the file

TEST_F(PersistenceTest, EveryPropertyStoresItsKeyKindAndEncodingExactly) {
  Storage::SoundEnabled.SetValue(false);
  Storage::VibrationEnabled.SetValue(true);
  // Larger than 32 bits can hold, so it shows that the currency is stored in full as text and not
  // as an int row.
  Storage::SetCurrencyMain(12'345'678'901);
  Storage::LevelTotal.SetValue(7);
  Storage::DifficultyLevel.SetValue(2.5f);
  Storage::IncrementalPower_1.SetValue(3);
  Storage::IncrementalMoney.SetValue(4);
  // This property's key differs from its name: the row appears as TotalCubesBroken. Renaming the
  // key would lose the value in existing profiles.
  Storage::TotalScore.SetValue(99);
  Storage::TutorialEnabled.SetValue(false);
  Storage::FirstLevelWin.SetValue(false);
  game::LongProperty("negative_long", 0).SetValue(-5);
  game::StringProperty("name", "").SetValue("Kai");
  // 2024-01-15 12:00 UTC is tick 638409168000000000; in winter Central Europe is UTC+1 and
  // in summer UTC+2, so both local dates below are that same UTC moment of their day.
  game::DateTimeProperty("date_utc", DateTime()).SetValue(Civil(2024, 1, 15, 12, 0, DateTimeKind::Utc));
  game::DateTimeProperty("date_local_winter", DateTime()).SetValue(Civil(2024, 1, 15, 13, 0, DateTimeKind::Local));
  game::DateTimeProperty("date_local_summer", DateTime()).SetValue(Civil(2024, 7, 15, 14, 0, DateTimeKind::Local));
  game::DateTimeProperty("date_default", DateTime()).SetValue(DateTime());
  game::DynamicBoolProperty<int>("skin_unlocked_PLAYER_HELMET", false).SetItem(3, true);
  game::DynamicBoolProperty<FeatureType>("FeatureAlreadyShown", false).SetItem(FeatureType::ARMOR_CUBE, true);
  // Closes the store so that the rows are in the file before the second connection reads it.
  CloseStore();

  // The complete set of rows, so an unexpected extra key fails as surely as a missing one. For
  // dates the top two bits hold the kind and the rest the UTC ticks: 4611686018427387904 +
  // 638409168000000000 = 5250095186427387904 for the UTC date. Local dates set the highest bit,
  // which makes the signed number negative, and a default date has neither bit nor ticks and
  // stores 0.
  const std::map<std::string, StoredRow> expected{
      {"sound_enabled", {kKindInt, "0"}},
      {"vibration_enabled", {kKindInt, "1"}},
      {"currency_main", {kKindText, "12345678901"}},
      {"level_total", {kKindInt, "7"}},
      {"DifficultyLevel", {kKindFloat, "2.5"}},
      {"IncrementalPower_1", {kKindInt, "3"}},
      {"IncrementalMoney", {kKindInt, "4"}},
      {"TotalCubesBroken", {kKindInt, "99"}},
      {"TutorialEnabled", {kKindInt, "0"}},
      {"FirstLevelWin", {kKindInt, "0"}},
      {"negative_long", {kKindText, "-5"}},
      {"name", {kKindText, "Kai"}},
      {"date_utc", {kKindText, "5250095186427387904"}},             // 2^62 | ticks
      {"date_local_winter", {kKindText, "-8584962868854775808"}},   // 2^63 | UTC ticks
      {"date_local_summer", {kKindText, "-8584805620854775808"}},
      {"date_default", {kKindText, "0"}},
      {"skin_unlocked_PLAYER_HELMET3", {kKindInt, "1"}},
      {"FeatureAlreadyShownARMOR_CUBE", {kKindInt, "1"}},
  };
  EXPECT_EQ(ReadRows(File()), expected);
}

// [SECTION] the catalogue

struct CatalogueEntry {
  std::string Name;
  // Read and Write hide the property's type behind text and a plain call, so bools, ints, floats
  // and longs can share one list and one loop.
  std::function<std::string()> Read;
  std::function<void()> Write;
  std::string Fresh;
  std::string Written;
};

// The property is captured by reference and must outlive the entry, as the static ones in Storage
// do; the value to write is copied, since the parameter is gone once the function returns. T is
// deduced from all three arguments, so the literals must match the property's type exactly, as in
// 0.f for a float.
template <class T>
CatalogueEntry Entry(std::string name, game::Property<T>& property, T fresh, T written) {
  return {std::move(name), [&property] { return fmt::format("{}", property.Value()); },
          [&property, written] { property.SetValue(written); }, fmt::format("{}", fresh), fmt::format("{}", written)};
}

// The currency is spelled out by hand because it is read and written through a pair of functions
// rather than a property object. Its value is negative and beyond 32 bits, so a narrower type or a
// clamp at zero would show.
std::vector<CatalogueEntry> Catalogue() {
  return {
      Entry("SoundEnabled", Storage::SoundEnabled, true, false),
      Entry("VibrationEnabled", Storage::VibrationEnabled, true, false),
      {"CurrencyMain", [] { return fmt::format("{}", Storage::CurrencyMain()); },
       [] { Storage::SetCurrencyMain(-40'000'000'000); }, "0", "-40000000000"},
      Entry("LevelTotal", Storage::LevelTotal, 0, 12),
      Entry("DifficultyLevel", Storage::DifficultyLevel, 0.f, 26.75f),
      Entry("IncrementalPower_1", Storage::IncrementalPower_1, 0, 5),
      Entry("IncrementalMoney", Storage::IncrementalMoney, 0, 6),
      Entry("TotalScore", Storage::TotalScore, 0, 1234),
      Entry("TutorialEnabled", Storage::TutorialEnabled, true, false),
      Entry("FirstLevelWin", Storage::FirstLevelWin, true, false),
  };
}

// All writes come before the first read back, and the integer entries get different values, so two
// of them sharing a key would be noticed. A new property in the catalogue needs its fresh default
// and a written value that differs from it.
TEST_F(PersistenceTest, CatalogueReadsFreshInstallDefaultsAndKeepsWritesAcrossRuns) {
  const std::vector<CatalogueEntry> catalogue = Catalogue();
  for (const CatalogueEntry& entry : catalogue) EXPECT_EQ(entry.Read(), entry.Fresh) << entry.Name;
  for (const CatalogueEntry& entry : catalogue) entry.Write();
  // Closes and reopens the store, so the values read next have to come from the file.
  Reopen();
  for (const CatalogueEntry& entry : catalogue) EXPECT_EQ(entry.Read(), entry.Written) << entry.Name;
  // Erasing the store (the developer tools' reset) brings every default back.
  Prefs::DeleteAll();
  // There is no reopen after the erase: the properties must notice at once that their rows are
  // gone and not return a remembered value.
  for (const CatalogueEntry& entry : catalogue) EXPECT_EQ(entry.Read(), entry.Fresh) << entry.Name;
}

// The subscriber reads the currency back inside the callback, so the list holds the new amounts
// only if each one is stored before the notification goes out. The first write, 50, is missing
// from the list because nobody was subscribed yet.
TEST_F(PersistenceTest, EveryWriteOfCurrencyMainRaisesItsNotificationAfterStoring) {
  std::vector<int64_t> seen;
  Storage::SetCurrencyMain(50);  // no subscriber yet: stored, nothing to raise
  EXPECT_EQ(Storage::CurrencyMain(), 50);
  Storage::OnCurrencyMainChanged.Add(nullptr, "coins", [&] { seen.push_back(Storage::CurrencyMain()); });
  Storage::SetCurrencyMain(80);
  Storage::SetCurrencyMain(80);  // unchanged value: raised all the same
  Storage::SetCurrencyMain(-3);  // neither clamped nor refused
  EXPECT_EQ(seen, (std::vector<int64_t>{80, 80, -3}));
}

// [SECTION] property encodings read back

TEST_F(PersistenceTest, BoolPropertyReadsTrueOnlyForTheStoredOne) {
  struct Case {
    std::optional<int32_t> Stored;
    bool Default;
    bool Expected;
  };
  // The default counts only when nothing is stored. Once a number is there, 1 alone means true: 2
  // and -1 read false even with a default of true.
  const Case cases[] = {
      {std::nullopt, true, true}, {std::nullopt, false, false}, {1, false, true},
      {0, true, false},           {2, true, false},             {-1, true, false},
  };
  for (const Case& c : cases) {
    // Clears the value left by the previous case, without which the cases that store nothing would
    // read an old one.
    Prefs::DeleteAll();
    if (c.Stored) Prefs::SetInt("flag", *c.Stored);
    EXPECT_EQ(game::BoolProperty("flag", c.Default).Value(), c.Expected)
        << "stored " << (c.Stored ? std::to_string(*c.Stored) : "nothing") << ", default " << c.Default;
  }
}

TEST_F(PersistenceTest, LongPropertyReadsDecimalTextAndTheDefaultForAnythingElse) {
  struct Case {
    std::optional<std::string> Stored;
    int64_t Expected;
    bool Logged;
  };
  // Surrounding white space and a single leading plus are accepted. Empty text, trailing letters,
  // a fraction, a double sign or a number one past the 64-bit limit give the default 7 and one log
  // line. A missing value also gives 7, but silently.
  const Case cases[] = {
      {std::nullopt, 7, false},
      {"-5", -5, false},
      {" +42\t", 42, false},
      {"9223372036854775807", std::numeric_limits<int64_t>::max(), false},
      {"", 7, true},
      {"12abc", 7, true},
      {"1.5", 7, true},
      {"+-3", 7, true},
      {"9223372036854775808", 7, true},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    // The log is emptied after the erase and before the read, so the count below belongs to this
    // case alone.
    log.Clear();
    if (c.Stored) Prefs::SetString("coins", *c.Stored);
    const std::string label = c.Stored ? "\"" + *c.Stored + "\"" : "missing";
    EXPECT_EQ(game::LongProperty("coins", 7).Value(), c.Expected) << label;
    EXPECT_EQ(log.Count("coins"), c.Logged ? 1u : 0u) << label;
  }
}

// Increase adds to what is stored and stops at the type's limit instead of wrapping: 5 plus the
// largest 64-bit number stays at that largest number, and 3 plus the largest 32-bit number does
// likewise.
TEST_F(PersistenceTest, IncreaseAddsToTheStoredValueAndHoldsAtTheRangeEnds) {
  game::LongProperty coins("coins", 0);
  coins.SetValue(-5);
  coins.Increase(10);
  // Read through Prefs as text, because a long property does not store an int row.
  EXPECT_EQ(Prefs::GetString("coins"), "5");
  coins.Increase(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(coins.Value(), std::numeric_limits<int64_t>::max());

  game::IntProperty score("score", 0);
  score.Increase(3);
  // The fallback of -1 tells a missing row from a stored value; the same trick is used with a
  // stored zero further down.
  EXPECT_EQ(Prefs::GetInt("score", -1), 3);
  score.Increase(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(score.Value(), std::numeric_limits<int32_t>::max());

  // A family member that was never written starts from the family's default, so 10 - 4 = 6 is
  // stored under "level_2". Member 3 has its own key and still reads 10.
  game::DynamicIntProperty<int> perLevel("level_", 10);
  perLevel.Increase(2, -4);
  EXPECT_EQ(Prefs::GetInt("level_2"), 6);
  EXPECT_EQ(perLevel.Item(3), 10);
}

// [SECTION] key families

TEST_F(PersistenceTest, FamilyKeysArePrefixAndKeyPartText) {
  // The key part is added without a separator: numbers in decimal with their sign, enumerators by
  // name or else by number, and strings as they are. An empty optional adds nothing, leaving the
  // prefix alone as the key.
  const std::pair<std::string, std::string> cases[] = {
      {game::DynamicBoolProperty<int>("skin_unlocked_PLAYER_HELMET", false).KeyFor(14),
       "skin_unlocked_PLAYER_HELMET14"},
      {game::DynamicBoolProperty<int>("p", false).KeyFor(-3), "p-3"},
      {game::DynamicBoolProperty<FeatureType>("FeatureAlreadyShown", false).KeyFor(FeatureType::BOMB_CUBE),
       "FeatureAlreadyShownBOMB_CUBE"},
      {game::DynamicBoolProperty<FeatureType>("FeatureAlreadyShown", false).KeyFor(static_cast<FeatureType>(5)),
       "FeatureAlreadyShown5"},
      {game::DynamicStringProperty<std::string>("note_", "").KeyFor("left"), "note_left"},
      {game::DynamicIntProperty<std::optional<int>>("solo", 0).KeyFor(std::nullopt), "solo"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Goes both ways: a row written by hand under the full key is read through the family, and a write
// through the family is read back by its key.
TEST_F(PersistenceTest, FamilyMembersReadAndWriteTheirOwnKeys) {
  game::DynamicBoolProperty<int> helmets("skin_unlocked_PLAYER_HELMET", false);
  Prefs::SetInt("skin_unlocked_PLAYER_HELMET14", 1);
  EXPECT_TRUE(helmets.Item(14));
  EXPECT_FALSE(helmets.Item(1));  // skin_unlocked_PLAYER_HELMET1 is another key
  helmets.SetItem(14, false);
  // Setting a member to false stores a 0 and does not remove the row; a missing row would give -1
  // here.
  EXPECT_EQ(Prefs::GetInt("skin_unlocked_PLAYER_HELMET14", -1), 0);

  game::DynamicStringProperty<FeatureType> notes("note_", "none");
  notes.SetItem(FeatureType::ARMOR_CUBE, "seen");
  // After the reopen the written member comes back from the file, while its unwritten neighbour
  // still gives the family's default.
  Reopen();
  EXPECT_EQ(notes.Item(FeatureType::ARMOR_CUBE), "seen");
  EXPECT_EQ(notes.Item(FeatureType::BOMB_CUBE), "none");
}

// [SECTION] dates

TEST_F(PersistenceTest, DatesComeBackWithTheirKindAndLocalDatesInTheReadersZone) {
  struct Case {
    DateTime Written;
    const char* ReaderZone;
    DateTime Expected;
  };
  // A POSIX zone rule: five hours behind UTC, with daylight time from the second Sunday of March
  // to the first Sunday of November.
  constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
  const DateTime winterNoon = Civil(2024, 1, 15, 12, 0, DateTimeKind::Local);
  const DateTime summerNoon = Civil(2024, 7, 15, 12, 0, DateTimeKind::Local);
  const DateTime utcNoon = Civil(2024, 1, 15, 12, 0, DateTimeKind::Utc);
  const DateTime plainNoon = Civil(2024, 1, 15, 12, 0, DateTimeKind::Unspecified);
  // UTC and unspecified dates keep their ticks wherever they are read, while a local date keeps
  // its moment and is shown in the reader's zone. Noon on 15 January in Central Europe is 11:00
  // UTC, which is 06:00 in New York. In the last case 00:30 less one hour is -30 minutes, or
  // -18000000000 ticks, which is why it needs special storage.
  const Case cases[] = {
      {utcNoon, kNewYork, utcNoon},
      {plainNoon, kNewYork, plainNoon},
      {winterNoon, test::kCentralEurope, winterNoon},
      {summerNoon, test::kCentralEurope, summerNoon},
      // The same moment seen from New York, six hours behind in January.
      {winterNoon, kNewYork, Civil(2024, 1, 15, 6, 0, DateTimeKind::Local)},
      // Half past midnight of year 1 in Central Europe is before tick 0 in UTC: stored folded
      // above 2^62 and unfolded on the way back.
      {Civil(1, 1, 1, 0, 30, DateTimeKind::Local), test::kCentralEurope, Civil(1, 1, 1, 0, 30, DateTimeKind::Local)},
  };
  game::DateTimeProperty date("date", DateTime());
  for (const Case& c : cases) {
    // The date is written in Central Europe on each pass, and the zone is switched only
    // afterwards. The switch has to come before Value(), because a local date is converted when it
    // is read.
    test::ScopedTimeZone::Set(test::kCentralEurope);
    date.SetValue(c.Written);
    Reopen();
    test::ScopedTimeZone::Set(c.ReaderZone);
    const DateTime read = date.Value();
    EXPECT_EQ(read.Ticks(), c.Expected.Ticks()) << "written " << c.Written.Ticks() << " read in " << c.ReaderZone;
    EXPECT_EQ(read.Kind(), c.Expected.Kind()) << "written " << c.Written.Ticks();
  }
  // Also covers the folded date: it must be read as a valid value and not fall back with a log
  // line.
  EXPECT_EQ(log.Lines().size(), 0u);
}

// Unlike the long property, a date that was never written is logged too. The last case is a valid
// 64-bit number, so it has to be turned down by the range of dates and not by number parsing.
TEST_F(PersistenceTest, UnreadableDateIsLoggedOnceAndReadsTheDefault) {
  const DateTime fallback = Civil(2020, 2, 2, 2, 2, DateTimeKind::Utc);
  const std::optional<std::string> cases[] = {
      std::nullopt,            // never written
      "",                      //
      "soon",                  //
      "99999999999999999999",  // beyond 64 bits
      "3155378976000000000",   // one tick after the end of year 9999
  };
  game::DateTimeProperty date("finish", fallback);
  for (const std::optional<std::string>& stored : cases) {
    Prefs::DeleteAll();
    log.Clear();
    if (stored) Prefs::SetString("finish", *stored);
    const std::string label = stored ? "\"" + *stored + "\"" : "missing";
    // Value() is called just once per pass, so the count below is the number of lines a single
    // read produces.
    EXPECT_EQ(date.Value(), fallback) << label;
    EXPECT_EQ(log.Count("finish"), 1u) << label;
  }
}

}  // namespace
