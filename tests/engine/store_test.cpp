// The key-value stores: the semantics both stores share, then what only the file store does:
// its on-disk shape, surviving a restart and a killed writer, setting a broken file aside,
// playing from a file that can only be read and carrying on in memory when there is none.

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;
using engine::MemoryStore;
using engine::SqliteStore;
using engine::StoredValue;

// Defaults no table entry uses, so a read that fell back is told apart from a stored value.
constexpr int32_t kIntDefault = 424242;
constexpr float kFloatDefault = 7.25f;
constexpr std::string_view kStringDefault = "<default>";

// Every test gets its own folder.
class TempDir : public test::TempDir {
 public:
  TempDir() : test::TempDir("korvex-store") {}
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing file shows up as a failed comparison with the expected text, not as an
// exception.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates whatever was there, so a healthy store can be turned into a broken one in place. The
// parent folder must already exist, and a failed write is not reported here.
void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends to the name itself, where operator/ would start a new path component: store.db with
// "-wal" gives store.db-wal in the same folder.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Compares floats by representation: 0.f is 0x00000000 and -0.f is 0x80000000 although == calls
// them equal, and a NaN matches itself although == says it does not.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// Joins several lambdas into one callable with an overload for each, so std::visit picks the
// lambda by the exact type the variant holds.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets Overloaded{...} deduce its base classes from the lambdas, whose types cannot be written
// out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The alternative held by Value is the kind under test: int32_t{0} and 0.f are different entries
// although the numbers are equal.
struct Entry {
  std::string Key;
  StoredValue Value;
};

// The held alternative chooses the setter, so nothing is converted on the way in. ExpectHolds is
// the reading counterpart.
void Write(KeyValueStore& store, const Entry& entry) {
  std::visit(Overloaded{[&](int32_t v) { store.SetInt(entry.Key, v); },
                        [&](float v) { store.SetFloat(entry.Key, v); },
                        [&](const std::string& v) { store.SetString(entry.Key, v); }},
             entry.Value);
}

// The value reads back exactly, and reading it as either other kind gives the default.
void ExpectHolds(const KeyValueStore& store, const Entry& entry) {
  // The helper runs in loops over many entries; the trace puts the key at hand into each failure
  // message.
  SCOPED_TRACE("key \"" + entry.Key + "\"");
  // A fatal failure returns from this helper only, so the calling loop still goes on to the next
  // entry.
  ASSERT_TRUE(store.HasKey(entry.Key));
  // get_if gives null for a kind that is not held, so one of the three pointers is set and the
  // other two reads must fall back. For "int.max", GetInt must give 2147483647, GetFloat 7.25 and
  // GetString "<default>".
  const int32_t* asInt = std::get_if<int32_t>(&entry.Value);
  const float* asFloat = std::get_if<float>(&entry.Value);
  const std::string* asString = std::get_if<std::string>(&entry.Value);
  EXPECT_EQ(store.GetInt(entry.Key, kIntDefault), asInt ? *asInt : kIntDefault);
  EXPECT_EQ(Bits(store.GetFloat(entry.Key, kFloatDefault)), Bits(asFloat ? *asFloat : kFloatDefault));
  EXPECT_EQ(store.GetString(entry.Key, kStringDefault), asString ? *asString : std::string(kStringDefault));
}

// Values at the edges of each kind, under keys that look like SQL, are empty or hold bytes
// a C string would cut.
std::vector<Entry> EdgeEntries() {
  using Limits = std::numeric_limits<float>;
  // The strings with an embedded NUL pass their length, since construction from a plain literal
  // would stop at the NUL: "before\0after" is 6 + 1 + 5 = 12 bytes and "nul\0key" is 3 + 1 + 3 =
  // 7.
  return {
      {"int.zero", int32_t{0}},
      {"int.minusOne", int32_t{-1}},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"float.tenth", 0.1f},
      {"float.negativeZero", -0.0f},
      {"float.whole", 3.0f},
      {"float.smallestSubnormal", Limits::denorm_min()},
      {"float.max", Limits::max()},
      {"float.lowest", Limits::lowest()},
      {"float.infinity", Limits::infinity()},
      {"float.minusInfinity", -Limits::infinity()},
      {"text.empty", std::string()},
      {"text.digits", std::string("12")},
      {"text.unicode", std::string("Größe – 日本語 – 🎮")},
      {"text.quotes", std::string("it's \"quoted\"; --")},
      {"text.nul", std::string("before\0after", 12)},
      {"text.long", std::string(100000, 'z')},
      {"a'; DROP TABLE kv; --", std::string("still here")},
      {"", int32_t{5}},
      {"ключ 🗝", 2.5f},
      {std::string("nul\0key", 7), int32_t{77}},
  };
}

// [SECTION] shared semantics, run against every store

struct StoreMaker {
  std::string Name;
  // Gets the test's own folder for stores that need a file; the memory store ignores it.
  std::function<std::unique_ptr<KeyValueStore>(const fs::path& dir)> Make;
};

// gtest prints a parameter through this operator, so a failure names the store.
std::ostream& operator<<(std::ostream& out, const StoreMaker& maker) { return out << maker.Name; }

class KeyValueStoreTest : public ::testing::TestWithParam<StoreMaker> {
 protected:
  // A store that works never logs: a failed write under a healthy file would show here.
  void TearDown() override {
    // Runs while the store is still open, so it covers opening and the test body but not what
    // closing the store might log.
    for (const auto& line : capture_.Lines()) ADD_FAILURE() << "unexpected log: " << line.Text;
  }

  // Member order matters. The capture is built before the store, so it also sees lines logged
  // while opening, and the store is declared after the folder, so it closes before the folder
  // object goes. store_ refers into storage_ and must follow it.
  LogCapture capture_;
  TempDir dir_;
  std::unique_ptr<KeyValueStore> storage_ = GetParam().Make(dir_.Path());
  KeyValueStore& store_ = *storage_;
};

TEST_P(KeyValueStoreTest, MissingKeysGiveTheCallersDefault) {
  EXPECT_FALSE(store_.HasKey("missing"));
  EXPECT_EQ(store_.GetInt("missing"), 0);
  EXPECT_EQ(store_.GetInt("missing", -9), -9);
  // Bitwise, so a built-in default of -0.0 would fail, which == would let through.
  EXPECT_EQ(Bits(store_.GetFloat("missing")), Bits(0.f));
  EXPECT_EQ(store_.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store_.GetString("missing"), "");
  EXPECT_EQ(store_.GetString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store_.HasKey("missing"));  // reading does not create the key
}

TEST_P(KeyValueStoreTest, EveryValueReadsBackExactlyInItsOwnKind) {
  const auto entries = EdgeEntries();
  for (const auto& entry : entries) Write(store_, entry);
  // Reading is a second pass after all the writes, so a write that disturbed another key is caught
  // too.
  for (const auto& entry : entries) ExpectHolds(store_, entry);
  // A NaN keeps its payload while the store is open.
  const float nan = std::bit_cast<float>(uint32_t{0x7fc01234});
  // 0x7fc01234 is a quiet NaN with extra low bits set. A store that swapped it for the standard
  // quiet NaN, 0x7fc00000, would fail the bitwise check.
  store_.SetFloat("float.nan", nan);
  EXPECT_EQ(Bits(store_.GetFloat("float.nan")), Bits(nan));
}

TEST_P(KeyValueStoreTest, WritingAnotherKindReplacesTheValue) {
  // The last two steps go from 0.f to int32_t{0}, equal as numbers, so only the kind changes.
  // After them GetFloat must fall back to 7.25 instead of giving 0.
  const std::vector<Entry> history = {{"k", int32_t{5}}, {"k", std::string("five")}, {"k", 5.f},
                                      {"k", int32_t{6}}, {"k", 0.f},  {"k", int32_t{0}}};
  for (const auto& entry : history) {
    Write(store_, entry);
    ExpectHolds(store_, entry);
  }
  // Writing 0.0 and then -0.0 is a change, not a repeat.
  store_.SetFloat("z", 0.f);
  // 0.f == -0.f is true, so a store that skipped unchanged values by comparing with == would drop
  // this write and still read back 0x00000000.
  store_.SetFloat("z", -0.f);
  EXPECT_EQ(Bits(store_.GetFloat("z", 1.f)), Bits(-0.f));
}

TEST_P(KeyValueStoreTest, KeysAreExactBytesNotPatterns) {
  // The keys are chosen to collide if matched loosely. As LIKE patterns, "a%" would cover "abc",
  // "Abc" and "abc ", and "a_c" would cover "abc"; the case and the trailing space would also be
  // lost under a looser comparison.
  const std::vector<Entry> keys = {{"abc", int32_t{1}}, {"Abc", int32_t{2}}, {"abc ", int32_t{3}},
                                   {"a%", int32_t{4}},  {"a_c", int32_t{5}}, {"a'; DROP TABLE kv; --", int32_t{6}}};
  for (const auto& entry : keys) Write(store_, entry);
  store_.DeleteKey("a%");
  store_.DeleteKey("a_c");
  store_.DeleteKey("a'; DROP TABLE kv; --");
  EXPECT_FALSE(store_.HasKey("a%"));
  EXPECT_FALSE(store_.HasKey("a_c"));
  EXPECT_FALSE(store_.HasKey("a'; DROP TABLE kv; --"));
  // The three keys a pattern delete would have taken along must still hold 1, 2 and 3.
  for (const auto& entry : {keys[0], keys[1], keys[2]}) ExpectHolds(store_, entry);
  store_.SetInt("after", 9);  // the table is still there to write to
  EXPECT_EQ(store_.GetInt("after"), 9);
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesThatKeyOnly) {
  store_.SetInt("gone", 1);
  store_.SetString("kept", "yes");
  store_.DeleteKey("gone");
  // Deleting an absent key has to be quiet as well as harmless, because TearDown turns any log
  // line into a failure.
  store_.DeleteKey("never there");
  EXPECT_FALSE(store_.HasKey("gone"));
  EXPECT_EQ(store_.GetInt("gone", -1), -1);
  EXPECT_EQ(store_.GetString("kept"), "yes");
  store_.SetFloat("gone", 2.f);  // a deleted key can be written again, in any kind
  EXPECT_EQ(store_.GetFloat("gone"), 2.f);
}

TEST_P(KeyValueStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  const auto entries = EdgeEntries();
  for (const auto& entry : entries) Write(store_, entry);
  store_.DeleteAll();
  // The key is streamed into the message because this loop sets no trace of its own.
  for (const auto& entry : entries) EXPECT_FALSE(store_.HasKey(entry.Key)) << entry.Key;
  EXPECT_EQ(store_.GetInt("int.max", -3), -3);
  store_.SetString("fresh", "start");
  store_.Save();
  EXPECT_EQ(store_.GetString("fresh"), "start");
}

// Runs each KeyValueStoreTest once per maker. The last argument makes the maker's name part of the
// test name, so it must be unique and hold only characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(StoreMaker{"Memory", [](const fs::path&) -> std::unique_ptr<KeyValueStore> {
                                   return std::make_unique<MemoryStore>();
                                 }},
                      StoreMaker{"Sqlite", [](const fs::path& dir) -> std::unique_ptr<KeyValueStore> {
                                   // The folder belongs to this one test, so the store starts
                                   // without a file.
                                   return SqliteStore::Open(dir / "store.db");
                                 }}),
    [](const ::testing::TestParamInfo<StoreMaker>& made) { return made.param.Name; });

// [SECTION] the SQLite file

struct RawCloser {
  // SQLite accepts a null handle here, so the deleter needs no check of its own.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using RawDatabase = std::unique_ptr<sqlite3, RawCloser>;

// Opens the file with SQLite directly, past the store, to check or prepare what is on disk.
// sqlite3_open usually hands back a handle even when it fails, and that handle must be closed too,
// so it is owned without looking at the result; an error shows at the next call.
RawDatabase OpenRaw(const fs::path& file) {
  sqlite3* raw = nullptr;
  sqlite3_open(file.string().c_str(), &raw);
  return RawDatabase(raw);
}

// Each call opens and closes its own connection, so a following ReadFile sees a finished database.
// The assertion leaves only this helper, not its caller.
void ExecRaw(const fs::path& file, const char* sql) {
  const RawDatabase db = OpenRaw(file);
  ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db.get());
}

// Every row of a query, each column read as text.
std::vector<std::vector<std::string>> QueryRaw(const fs::path& file, const char* sql) {
  const RawDatabase db = OpenRaw(file);
  sqlite3_stmt* statement = nullptr;
  std::vector<std::vector<std::string>> rows;
  // When preparing fails no statement is made, so there is nothing to finalize. The test is marked
  // failed and gets no rows.
  if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db.get());
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      // The text belongs to SQLite and lasts only until the next step or finalize, so it is copied
      // into the row at once. A null pointer stands for an SQL NULL and is shown as "<null>".
      const unsigned char* text = sqlite3_column_text(statement, c);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
    }
  }
  sqlite3_finalize(statement);
  return rows;
}

// Reads the value as a double, not as QueryRaw's text, so that the caller can compare the sign of
// a zero bit by bit. If there is no row it gives 99.0, which cannot pass for the expected value.
double RawDouble(const fs::path& file, const char* key) {
  const RawDatabase db = OpenRaw(file);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db.get(), "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr);
  // A null destructor means SQLite does not copy the key, so it must stay valid until the
  // statement is finalized; the caller's pointer does.
  sqlite3_bind_text(statement, 1, key, -1, nullptr);
  const double value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : 99.0;
  sqlite3_finalize(statement);
  return value;
}

TEST(SqliteStoreTest, ValuesSurviveReopeningAndAHealthyFileOpensSilently) {
  TempDir dir;
  // Neither folder exists yet, so opening has to create both levels.
  const fs::path file = dir.Path() / "profile" / "nested" / "store.db";
  const auto entries = EdgeEntries();
  LogCapture capture;
  {
    const auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->Persistent());
    for (const auto& entry : entries) Write(*store, entry);
    store->SetInt("replaced", 1);
    store->SetString("replaced", "now text");
    // These pairs overwrite a value with one that compares equal. The second block shows whether
    // the change of kind, and then of sign, reached the file and not only memory.
    store->SetInt("kindSwap", 0);
    store->SetFloat("kindSwap", 0.f);
    store->SetFloat("signFlip", 0.f);
    store->SetFloat("signFlip", -0.f);
    store->SetInt("deleted", 3);
    store->DeleteKey("deleted");
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetInt("abc", 1);
    // "a%" and "a_c" would match "abc" as patterns, and the third key would empty the table if it
    // were pasted into a statement. The checks on "abc" and the other entries after reopening
    // would show either.
    for (const char* key : {"a%", "a_c", "x'); DELETE FROM kv; --"}) {
      store->SetInt(key, 2);
      store->DeleteKey(key);
    }
    store->Save();
  }
  {
    const auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->Persistent());
    for (const auto& entry : entries) ExpectHolds(*store, entry);
    ExpectHolds(*store, {"replaced", std::string("now text")});
    ExpectHolds(*store, {"kindSwap", 0.f});
    ExpectHolds(*store, {"signFlip", -0.f});
    EXPECT_FALSE(store->HasKey("deleted"));
    // After reopening only NaN-ness is asked for, not the exact bits. The default of 1.f would
    // show up if the entry had been lost.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.f)));
    EXPECT_EQ(store->GetInt("abc"), 1);
    for (const char* key : {"a%", "a_c", "x'); DELETE FROM kv; --"}) EXPECT_FALSE(store->HasKey(key)) << key;
    store->DeleteAll();
  }
  // A third opening, to show that DeleteAll emptied the file and not just the open store.
  const auto store = SqliteStore::Open(file);
  for (const auto& entry : entries) EXPECT_FALSE(store->HasKey(entry.Key)) << entry.Key;
  EXPECT_FALSE(store->HasKey("replaced"));
  // The capture was made before the first opening, so this covers all three openings and the
  // writes between them. The streamed front() is evaluated only on failure, when there is a line
  // to show.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().Text;
}

TEST(SqliteStoreTest, FileHoldsOneTypedRowPerKeyInAWalJournal) {
  TempDir dir;
  const fs::path file = dir.Path() / "store.db";
  {
    const auto store = SqliteStore::Open(file);
    store->SetInt("i", 5);
    // A whole number on purpose: it must be stored as a real, not turned into an integer. The
    // string "5" below must likewise stay text.
    store->SetFloat("f", 3.f);
    store->SetFloat("z", -0.f);
    store->SetString("s", "5");
    store->SetInt("r", 1);
    store->SetString("r", "replaced");
  }
  const auto rows = QueryRaw(file, "SELECT key, kind, typeof(value) FROM kv ORDER BY key");
  // Six writes but five keys: the second write to "r" has to replace its row, not add one.
  ASSERT_EQ(rows.size(), 5u);
  using Row = std::vector<std::string>;
  // The kind codes are compared with each other, not with fixed numbers: "z" must share the code
  // of "f", "r" that of "s", and the three codes must differ. With ORDER BY key the rows are f, i,
  // r, s, z.
  EXPECT_EQ(rows[0], (Row{"f", rows[0][1], "real"}));
  EXPECT_EQ(rows[1], (Row{"i", rows[1][1], "integer"}));
  EXPECT_EQ(rows[2], (Row{"r", rows[3][1], "text"}));
  EXPECT_EQ(rows[3], (Row{"s", rows[3][1], "text"}));
  EXPECT_EQ(rows[4], (Row{"z", rows[0][1], "real"}));
  EXPECT_NE(rows[0][1], rows[1][1]);
  EXPECT_NE(rows[0][1], rows[3][1]);
  EXPECT_NE(rows[1][1], rows[3][1]);
  EXPECT_EQ(std::bit_cast<uint64_t>(RawDouble(file, "z")), std::bit_cast<uint64_t>(-0.0))
      << "the sign of -0.0 must be on disk, not only in memory";
  // WAL mode is recorded in the database file, so a fresh connection reports what the store chose.
  EXPECT_EQ(QueryRaw(file, "PRAGMA journal_mode"), (std::vector<Row>{{"wal"}}));
}

// The child writes until it is killed, acknowledging each write after it returned.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int ackFd) {
  const auto store = SqliteStore::Open(file);
  // The forked child leaves through _exit, so it does not return into the test or run the parent's
  // exit handlers. The codes 2 and 3 tell the two early exits apart in the status the parent
  // prints.
  if (!store->Persistent()) _exit(2);
  for (int32_t i = 0;; ++i) {
    store->SetInt(fmt::format("int.{}", i), i);
    store->SetFloat(fmt::format("float.{}", i), static_cast<float>(i) * 0.1f);
    // Lengths cycle through 0 to 299, so round 0 and round 300 write an empty string.
    store->SetString(fmt::format("text.{}", i), std::string(static_cast<size_t>(i % 300), 't'));
    // Written after the round's other values: finding last == i means that the three writes of
    // round i came before it.
    store->SetInt("last", i);
    const char ack = 1;
    if (write(ackFd, &ack, 1) != 1) _exit(3);
  }
}

TEST(SqliteStoreTest, WritesThatReturnedSurviveTheWriterBeingKilled) {
  TempDir dir;
  const fs::path file = dir.Path() / "store.db";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // No store is open in the parent at this point. The child opens its own, since an SQLite
  // connection must not be carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(file, fds[1]);
  }
  // With the parent's copy of the write end closed, a child that dies early makes read return 0
  // instead of leaving the parent waiting.
  close(fds[1]);
  constexpr int kAcknowledged = 60;
  int acknowledged = 0;
  while (acknowledged < kAcknowledged) {
    char ack = 0;
    // One byte is one finished round. End of file or a real error ends the loop early, and the
    // count check below reports it; an interrupted read is tried again.
    const ssize_t got = read(fds[0], &ack, 1);
    if (got == 1) ++acknowledged;
    else if (got == 0 || errno != EINTR) break;
  }
  // SIGKILL cannot be caught, so the store's destructor does not run and nothing can be flushed on
  // the way out.
  kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure that the writer is gone, and its file locks with it, before the file is
  // opened here.
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_EQ(acknowledged, kAcknowledged) << "the writer stopped early, status " << status;
  // Confirms that the child died from the kill and did not leave through one of its own exit
  // codes.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  LogCapture capture;
  const auto store = SqliteStore::Open(file);
  ASSERT_TRUE(store->Persistent());
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().Text;
  const int32_t last = store->GetInt("last", -1);
  // Sixty acknowledgements cover rounds 0 to 59, so last is at least 59. It may be higher, as the
  // child does not wait for the parent to read.
  EXPECT_GE(last, kAcknowledged - 1);
  // Writes land in order: everything up to the last counted round is there in full.
  for (int32_t i = 0; i <= last; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(store->GetInt(fmt::format("int.{}", i), -1), i);
    ASSERT_EQ(Bits(store->GetFloat(fmt::format("float.{}", i), -1.f)), Bits(static_cast<float>(i) * 0.1f));
    ASSERT_EQ(store->GetString(fmt::format("text.{}", i), "-"), std::string(static_cast<size_t>(i % 300), 't'));
  }
  // Round last + 1 may have been cut off halfway, so its int key may exist. With last = 75, int.76
  // could be there, but int.77 could not have been started.
  EXPECT_FALSE(store->HasKey(fmt::format("int.{}", last + 2)));
}

TEST(SqliteStoreTest, EachUnreadableFileIsKeptUnderTheNextFreeNumberWithItsSiblings) {
  TempDir dir;
  const fs::path file = dir.Path() / "store.db";
  LogCapture capture;
  WriteFile(file, "first broken store");
  WriteFile(WithSuffix(file, "-wal"), "its log");
  WriteFile(WithSuffix(file, "-shm"), "its index");
  // The temporary store closes at the end of this statement, so the file is free to be overwritten
  // on the next line. The write shows that a new store took the broken one's place.
  SqliteStore::Open(file)->SetInt("between", 1);
  WriteFile(file, "second broken store");
  const auto store = SqliteStore::Open(file);

  EXPECT_EQ(ReadFile(WithSuffix(file, ".corrupt-1")), "first broken store");
  EXPECT_EQ(ReadFile(WithSuffix(file, ".corrupt-1-wal")), "its log");
  // SQLite rebuilds a shared index when it opens a log, so only where it went is checked.
  EXPECT_TRUE(fs::exists(WithSuffix(file, ".corrupt-1-shm")));
  // Number 1 is taken by then, so the second file must get number 2 and leave the first one as it
  // was.
  EXPECT_EQ(ReadFile(WithSuffix(file, ".corrupt-2")), "second broken store");
  EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt-3")));
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Count(".corrupt-1"), 1u);
  EXPECT_EQ(capture.Count(".corrupt-2"), 1u);
  EXPECT_TRUE(store->Persistent());
  // That value was in the file overwritten by the second broken text, so the new store must not
  // know it.
  EXPECT_FALSE(store->HasKey("between"));
}

TEST(SqliteStoreTest, UnwritableFolderKeepsValuesInMemoryWithOneError) {
  TempDir dir;
  // An ordinary file in the middle of the path stops the folder from being created whatever the
  // user's rights, so this works for root too.
  const fs::path blocker = dir.Path() / "blocker";
  WriteFile(blocker, "a file where the profile folder should be");
  const fs::path file = blocker / "profile" / "store.db";
  LogCapture capture;
  const auto store = SqliteStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->Persistent());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);
  EXPECT_NE(capture.Lines()[0].Text.find(file.string()), std::string::npos) << capture.Lines()[0].Text;
  const auto entries = EdgeEntries();
  // The in-memory fallback has to keep the same exact values and kinds as a store with a file.
  for (const auto& entry : entries) Write(*store, entry);
  for (const auto& entry : entries) ExpectHolds(*store, entry);
  store->DeleteKey("int.max");
  EXPECT_FALSE(store->HasKey("int.max"));
  store->Save();
  // Still the one line from opening: neither the writes nor Save may repeat the error.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(ReadFile(blocker), "a file where the profile folder should be");
}

// [SECTION] a store that can be read but not written

// The folder's names, to show that nothing was made beside the store.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted to make two listings
  // comparable with ==.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives the folder and the file back their usual modes when the test ends, so they can go.
class ModesRestored {
 public:
  ModesRestored(fs::path folder, fs::path file) : folder_(std::move(folder)), file_(std::move(file)) {}
  // Sets fixed owner modes, not remembered ones. The folder goes first because the file is reached
  // through it, and the error_code overloads keep a failure from throwing out of the destructor.
  ~ModesRestored() {
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, ec);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, ec);
  }
  // A copy would reset the modes a second time, possibly in the middle of a test.
  ModesRestored(const ModesRestored&) = delete;
  ModesRestored& operator=(const ModesRestored&) = delete;

 private:
  fs::path folder_;
  fs::path file_;
};

struct Unwritable {
  std::string Name;
  // Opens the saved store so that it cannot be written; none when this machine cannot show
  // it that way (root writes whatever the modes say).
  std::function<std::unique_ptr<SqliteStore>(const fs::path& file)> Open;
  bool FolderUntouched;  // nothing can be made beside the file either
};

std::ostream& operator<<(std::ostream& out, const Unwritable& unwritable) { return out << unwritable.Name; }

// made is the path that loses its write permission, either the folder or the file itself. The
// modes stay changed on return, also when it gives null, so the caller must hold a ModesRestored.
std::unique_ptr<SqliteStore> OpenWithMode(const fs::path& made, const fs::path& file, fs::perms mode) {
  fs::permissions(made, mode);
  if (access(made.c_str(), W_OK) == 0) return nullptr;
  return SqliteStore::Open(file);
}

class UnwritableStoreTest : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStoreTest, PlaysFromTheSavedValuesKeepsNewOnesInMemoryAndSaysSoOnce) {
  TempDir dir;
  // Reading goes through a URI: the folder's name must stay a name.
  const fs::path folder = dir.Path() / "profile ?mode=rw#%41";
  // The folder is really created under that name. Pasted unescaped into a URI, '?' would start the
  // parameters, '#' would start the fragment and %41 would turn into 'A', so the store would look
  // in the wrong place.
  fs::create_directories(folder);
  const fs::path file = folder / "store.db";
  const auto entries = EdgeEntries();
  {
    const auto saved = SqliteStore::Open(file);
    for (const auto& entry : entries) Write(*saved, entry);
    saved->SetInt("level_total", 7);
  }
  // Read only after the store has closed, when its writes have been moved from the log into the
  // main file. The listing below is likewise that of a store at rest.
  const std::string bytes = ReadFile(file);
  const std::vector<std::string> listing = Listing(folder);
  // Declared after dir and before store, so at the end the store closes first, then the modes come
  // back, and only then does the folder object go.
  const ModesRestored restored(folder, file);
  LogCapture capture;
  std::unique_ptr<SqliteStore> store = GetParam().Open(file);
  if (!store) {
    GTEST_SKIP() << "this process writes whatever the modes say";
  }

  EXPECT_FALSE(store->Persistent());
  EXPECT_EQ(store->GetInt("level_total"), 7) << "the saved level is played";
  for (const auto& entry : entries) ExpectHolds(*store, entry);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);
  EXPECT_EQ(capture.Count(file.string()), 1u) << capture.Lines()[0].Text;
  EXPECT_EQ(capture.Count("progress will not be kept"), 1u) << capture.Lines()[0].Text;

  // One overwrite, one delete and one new key, each laid over the saved values for this session
  // only. The reopening at the end checks that none of them reached the file.
  store->SetInt("level_total", 8);
  store->DeleteKey("int.max");
  store->SetString("text.new", "this session");
  EXPECT_EQ(store->GetInt("level_total"), 8);
  EXPECT_FALSE(store->HasKey("int.max"));
  EXPECT_EQ(store->GetString("text.new"), "this session");
  store->Save();
  // Closes the store before the checks below, so that a line logged or a byte written while
  // closing would count too.
  store.reset();
  EXPECT_EQ(capture.Lines().size(), 1u) << "said once, not at every write";

  EXPECT_EQ(ReadFile(file), bytes) << "the saved file is intact";
  // With only the file read-only, the folder still accepts new files, so the listing is compared
  // just for the cases that rule them out.
  if (GetParam().FolderUntouched) {
    EXPECT_EQ(Listing(folder), listing) << "nothing made beside it";
  }
  // The last opening needs the usual modes now, earlier than the guard would restore them.
  fs::permissions(folder, fs::perms::owner_all);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  const auto reopened = SqliteStore::Open(file);
  // 7 and not 8: the session's overwrite was dropped, as were its delete and its new key.
  EXPECT_EQ(reopened->GetInt("level_total"), 7);
  EXPECT_TRUE(reopened->HasKey("int.max"));
  EXPECT_FALSE(reopened->HasKey("text.new"));
}

// No naming function is given, so gtest numbers these cases; the names appear through operator<<.
INSTANTIATE_TEST_SUITE_P(
    Ways, UnwritableStoreTest,
    ::testing::Values(Unwritable{"ReadOnlyFileSystem", SqliteStore::OpenOnReadOnlyFileSystem, true},
                      Unwritable{"ReadOnlyFolder",
                                 [](const fs::path& file) {
                                   // The folder keeps its execute bit, without which the file
                                   // inside could not be reached even for reading.
                                   return OpenWithMode(file.parent_path(), file,
                                                       fs::perms::owner_read | fs::perms::owner_exec);
                                 },
                                 true},
                      Unwritable{"ReadOnlyFile",
                                 [](const fs::path& file) { return OpenWithMode(file, file, fs::perms::owner_read); },
                                 false}));

// With nothing saved and a file system that cannot take a new file, the session runs in
// memory, as with a folder that cannot be made.
TEST(SqliteStoreTest, NoSavedFileOnAReadOnlyFileSystemKeepsValuesInMemoryWithOneError) {
  TempDir dir;
  const fs::path file = dir.Path() / "store.db";
  LogCapture capture;
  const auto store = SqliteStore::OpenOnReadOnlyFileSystem(file);
  EXPECT_FALSE(store->Persistent());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);
  store->SetInt("level_total", 3);
  EXPECT_EQ(store->GetInt("level_total"), 3);
  // The failed attempt must not leave an empty database or a journal behind.
  EXPECT_TRUE(Listing(dir.Path()).empty()) << "nothing made";
}

// [SECTION] broken files, each set aside the same way

struct BrokenFile {
  std::string Name;
  // Puts the broken file at the given path, in a folder that is otherwise empty.
  std::function<void(const fs::path& file)> Make;
};

std::ostream& operator<<(std::ostream& out, const BrokenFile& broken) { return out << broken.Name; }

void MakeRandomBytes(const fs::path& file) {
  // The fixed seed gives the same 64 KiB on every run, since the standard defines this generator's
  // output.
  std::mt19937 random(20240611);
  std::string bytes(64 * 1024, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  WriteFile(file, bytes);
}

// Readable text, but without the header that SQLite expects at the start of a database.
void MakeTextFile(const fs::path& file) { WriteFile(file, "volume=0.8\nmusic=on\nlevel=12\n"); }

// A real store whose pages after the schema are overwritten, as a failing flash chip might.
void MakeDamagedDatabase(const fs::path& file) {
  ExecRaw(file,
          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
          "INSERT INTO kv SELECT 'k' || i, 2, hex(randomblob(100)) FROM n;");
  std::string bytes = ReadFile(file);
  // 500 rows of 200 hex digits come to at least 100,000 bytes, well over these 32,768, so there
  // are plenty of pages to damage.
  ASSERT_GT(bytes.size(), 4096u * 8);
  // Leaves the first 8192 bytes alone, which with 4096-byte pages is two pages, so the header and
  // the schema still read well and the damage lies further in.
  for (size_t i = 4096 * 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xa5);
  WriteFile(file, bytes);
}

// Only the key index is hit: reading the rows still works, so only the integrity check can
// tell, and writes through the index would fail or go wrong later.
void MakeDamagedIndex(const fs::path& file) {
  ExecRaw(file,
          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO kv SELECT 'key.' || i, 0, i FROM n;");
  // The TEXT primary key makes SQLite add an index of its own; it is the only one in this file,
  // and rootpage says where its tree starts.
  const auto root = QueryRaw(file, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
  ASSERT_EQ(root.size(), 1u);
  const size_t page = std::stoul(root[0][0]);
  // Page 1 holds the schema, and overwriting that would be a different kind of damage.
  ASSERT_GT(page, 1u);
  std::string bytes = ReadFile(file);
  ASSERT_GE(bytes.size(), page * 4096);
  // Pages count from 1, so page p covers bytes (p - 1) * 4096 up to p * 4096; page 3 would be 8192
  // to 12287. This relies on a page size of 4096.
  for (size_t i = (page - 1) * 4096; i < page * 4096; ++i) bytes[i] = static_cast<char>(0x5a);
  WriteFile(file, bytes);
}

void MakeForeignTable(const fs::path& file) {
  // The table has the right name but none of the store's columns.
  ExecRaw(file, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2);");
}

// Tables named kv that take the store's statements and keep something else than they were given.
void MakeTableWithFloatValues(const fs::path& file) {
  // The REAL column turns each integer into a float on the way in, so the 3 given here is kept as
  // 3.0.
  ExecRaw(file, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value REAL);"
                "INSERT INTO kv VALUES ('k1', 0, 3);");
}

void MakeTableWithTrigger(const fs::path& file) {
  // The row is inserted before the trigger exists and stays. Later inserts report success, yet
  // their row is deleted at once.
  ExecRaw(file, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                "INSERT INTO kv VALUES ('k1', 0, 3);"
                "CREATE TRIGGER forget AFTER INSERT ON kv BEGIN DELETE FROM kv WHERE key = new.key; END;");
}

void MakeTableWithUniqueKinds(const fs::path& file) {
  // The index allows one row per kind, so a second key of the same kind conflicts with the first:
  // a plain insert fails, and a replacing one removes the other key's row.
  ExecRaw(file, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                "INSERT INTO kv VALUES ('k1', 0, 3);"
                "CREATE UNIQUE INDEX one_per_kind ON kv (kind);");
}

class SqliteStoreBrokenFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(SqliteStoreBrokenFileTest, IsKeptAsideWithOneWarningAndTheStoreStartsEmpty) {
  TempDir dir;
  const fs::path file = dir.Path() / "store.db";
  GetParam().Make(file);
  // Taken before opening, so the file set aside can be compared byte for byte with what was found.
  const std::string found = ReadFile(file);
  const fs::path aside = WithSuffix(file, ".corrupt-1");
  LogCapture capture;
  {
    const auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->Persistent());
    // Several of the broken files do hold a k1 row, and none of it may be carried over into the
    // new store.
    EXPECT_FALSE(store->HasKey("k1"));
    store->SetInt("after", 7);
  }
  EXPECT_EQ(ReadFile(aside), found);
  ASSERT_EQ(capture.Lines().size(), 1u);
  const auto& line = capture.Lines()[0];
  EXPECT_EQ(line.Level, LogLevel::Warning);
  // The kept name starts with the original one, so the original must appear on its own too.
  EXPECT_EQ(capture.Count(aside.string()), 1u) << line.Text;
  // Two different positions mean at least two occurrences: one inside the longer kept name and one
  // where the original path stands alone.
  EXPECT_NE(line.Text.find(file.string()), line.Text.rfind(file.string())) << line.Text;

  const auto reopened = SqliteStore::Open(file);
  EXPECT_EQ(reopened->GetInt("after"), 7);
  // The replacement opened without a second warning, so the file made after setting the broken one
  // aside is itself accepted.
  EXPECT_EQ(capture.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreBrokenFileTest,
    ::testing::Values(BrokenFile{"RandomBytes", MakeRandomBytes}, BrokenFile{"TextFile", MakeTextFile},
                      BrokenFile{"DamagedDatabase", MakeDamagedDatabase},
                      BrokenFile{"DamagedIndex", MakeDamagedIndex},
                      BrokenFile{"ForeignTable", MakeForeignTable},
                      BrokenFile{"TableWithFloatValues", MakeTableWithFloatValues},
                      BrokenFile{"TableWithTrigger", MakeTableWithTrigger},
                      BrokenFile{"TableWithUniqueKinds", MakeTableWithUniqueKinds}),
    [](const ::testing::TestParamInfo<BrokenFile>& made) { return made.param.Name; });

}  // namespace
