// SqliteStore: opening and checking the store file, setting a broken one aside, loading the
// table into memory and writing every change through to it.

#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/sqlite_read_only_vfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The kind column. Never renumber: stores on players' phones hold these.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

}  // namespace

class SqliteConnection {
 public:
  // First, so the database closes after the statements that use it are finalized.
  Database Db;
  Statement Upsert;
  Statement Delete;
  Statement DeleteAll;
};

namespace {

// What went wrong decides what happens to the file: an unreadable one is set aside, while
// one that cannot be reached right now (permissions, full disk, another process's lock) is
// left alone, so a good store is never discarded over a passing problem.
enum class OpenProblem { None, Unreadable, Unavailable };

struct OpenAttempt {
  OpenProblem Problem = OpenProblem::None;
  std::string Reason;
  std::unique_ptr<SqliteConnection> Connection;
  MemoryStore Values;
  int Skipped = 0;
};

OpenProblem ProblemOf(int result) {
  switch (result & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    // Our statements are fixed, so a plain SQL error means a table of another shape.
    case SQLITE_ERROR:
      return OpenProblem::Unreadable;
    default:
      return OpenProblem::Unavailable;
  }
}

OpenAttempt Failed(OpenProblem problem, std::string reason) {
  OpenAttempt attempt;
  attempt.Problem = problem;
  attempt.Reason = std::move(reason);
  return attempt;
}

OpenAttempt Failed(sqlite3* db, int result) { return Failed(ProblemOf(result), sqlite3_errmsg(db)); }

int Prepare(sqlite3* db, std::string_view sql, Statement& out, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  const int result =
      sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  out.reset(raw);
  return result;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  const int bytes = sqlite3_column_bytes(row, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)};
}

// The full integrity check, not quick_check: quick_check takes an index whose pages are sound
// but whose entries do not match the rows, and then a delete through the key index misses
// its row and the key is back at the next start. The store is a few dozen rows, so the full
// check costs nothing. It answers a single "ok", or its first finding.
int IntegrityCheck(sqlite3* db, std::string& verdict) {
  Statement check;
  int result = Prepare(db, "PRAGMA integrity_check(1)", check);
  if (result != SQLITE_OK) return result;
  result = sqlite3_step(check.get());
  if (result != SQLITE_ROW) return result == SQLITE_DONE ? SQLITE_CORRUPT : result;
  verdict = ColumnText(check.get(), 0);
  return SQLITE_OK;
}

bool FitsFloat(double value) {
  return !std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max();
}

// A row the game would not have written (another tool, a future build) is skipped rather
// than guessed at. Column types are read before any value, as SQLite asks.
bool LoadRow(sqlite3_stmt* row, MemoryStore& values) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
    return false;
  const int type = sqlite3_column_type(row, 2);
  const std::string_view key = ColumnText(row, 0);
  const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
  if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return false;
    values.SetInt(key, static_cast<int32_t>(value));
    return true;
  }
  if (kind == static_cast<int>(Kind::Float) && type == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 2);
    if (!FitsFloat(value)) return false;
    values.SetFloat(key, static_cast<float>(value));
    return true;
  }
  if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL) {
    // SQLite stores a NaN as NULL; the float was a NaN, though not its exact bits.
    values.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
    return true;
  }
  if (kind == static_cast<int>(Kind::Text) && type == SQLITE_TEXT) {
    values.SetString(key, ColumnText(row, 2));
    return true;
  }
  return false;
}

int LoadAll(sqlite3* db, OpenAttempt& attempt) {
  Statement select;
  int result = Prepare(db, "SELECT key, kind, value FROM kv", select);
  if (result != SQLITE_OK) return result;
  for (result = sqlite3_step(select.get()); result == SQLITE_ROW; result = sqlite3_step(select.get()))
    if (!LoadRow(select.get(), attempt.Values)) ++attempt.Skipped;
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

int PrepareWrites(SqliteConnection& connection) {
  sqlite3* db = connection.Db.get();
  const unsigned kept = SQLITE_PREPARE_PERSISTENT;
  int result = Prepare(db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)",
                       connection.Upsert, kept);
  if (result == SQLITE_OK) result = Prepare(db, "DELETE FROM kv WHERE key = ?1", connection.Delete, kept);
  if (result == SQLITE_OK) result = Prepare(db, "DELETE FROM kv", connection.DeleteAll, kept);
  return result;
}

// The one table, as the store makes it, and as SQLite keeps its definition in the schema.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr std::string_view kTableDefinition =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// Whether kv is exactly the table this store makes, with nothing else on it. A kv of another
// shape can take our statements and still keep something else: a REAL value column turns a
// stored int or a numeric text into a float, a constraint or an index refuses writes, a
// trigger rewrites or deletes rows. Its rows would then read back wrong at the next start, so
// it counts as unreadable like any table that does not fit.
int IsOurTable(sqlite3* db, bool& ours) {
  Statement objects;
  int result = Prepare(db, "SELECT type, name, sql FROM sqlite_schema WHERE tbl_name = 'kv' COLLATE NOCASE",
                       objects);
  if (result != SQLITE_OK) return result;
  bool table = false, keyIndex = false, other = false;
  for (result = sqlite3_step(objects.get()); result == SQLITE_ROW; result = sqlite3_step(objects.get())) {
    const std::string_view type = ColumnText(objects.get(), 0);
    const std::string_view name = ColumnText(objects.get(), 1);
    const bool hasSql = sqlite3_column_type(objects.get(), 2) != SQLITE_NULL;
    const std::string_view sql = ColumnText(objects.get(), 2);
    if (type == "table" && name == "kv" && sql == kTableDefinition) {
      table = true;
    } else if (type == "index" && name == "sqlite_autoindex_kv_1" && !hasSql) {
      keyIndex = true;
    } else {
      other = true;
    }
  }
  if (result != SQLITE_DONE) return result;
  ours = table && keyIndex && !other;
  return SQLITE_OK;
}

void SetCheckpointOnClose(sqlite3* db, bool checkpoint) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, static_cast<int*>(nullptr));
}

OpenAttempt TryOpen(const fs::path& file, const char* vfs) {
  auto connection = std::make_unique<SqliteConnection>();
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.string().c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  connection->Db.reset(raw);
  sqlite3* db = raw;
  if (opened != SQLITE_OK) return Failed(db, opened);
  // Until the file has passed the checks, closing must not checkpoint: that would fold a log
  // into a broken file, or delete it, before it is set aside as found.
  SetCheckpointOnClose(db, false);
  // SQLite quietly opens a file it may not write for reading only; every write would fail.
  if (sqlite3_db_readonly(db, "main") == 1) return Failed(OpenProblem::Unavailable, "the file is read-only");

  std::string verdict;
  if (const int result = IntegrityCheck(db, verdict); result != SQLITE_OK) return Failed(db, result);
  if (verdict != "ok") return Failed(OpenProblem::Unreadable, "integrity check: " + verdict);

  // Table, statements and rows before the journal switch: a file of another shape fails
  // here still untouched, so the copy set aside is exactly what was found.
  int result = Exec(db, kCreateTable);
  bool ours = false;
  if (result == SQLITE_OK) result = IsOurTable(db, ours);
  if (result == SQLITE_OK && !ours)
    return Failed(OpenProblem::Unreadable, "its table kv is not the one this store makes");
  if (result == SQLITE_OK) result = PrepareWrites(*connection);
  OpenAttempt attempt;
  if (result == SQLITE_OK) result = LoadAll(db, attempt);
  // WAL with a full sync per commit: a commit that returned is on disk, and a commit cut short
  // by a kill is rolled back at the next open instead of tearing the file.
  if (result == SQLITE_OK) result = Exec(db, "PRAGMA journal_mode=WAL");
  if (result == SQLITE_OK) result = Exec(db, "PRAGMA synchronous=FULL");
  if (result != SQLITE_OK) return Failed(db, result);
  SetCheckpointOnClose(db, true);
  attempt.Connection = std::move(connection);
  return attempt;
}

// The file as a SQLite URI, so that read-only options can follow it: absolute, with an empty
// authority, and every byte but the unreserved ones escaped, so that a folder name holding
// '?', '#', '%' or a leading "//" stays a folder name.
std::string FileUri(const fs::path& file, std::string_view options) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  std::string uri = "file://";
  for (const unsigned char c : (ec ? file : absolute).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += fmt::format("%{:02X}", c);
    }
  }
  uri += '?';
  uri += options;
  return uri;
}

OpenAttempt TryRead(const std::string& uri, const char* vfs) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
  const Database db(raw);
  if (opened != SQLITE_OK) return Failed(db.get(), opened);
  std::string verdict;
  if (const int result = IntegrityCheck(db.get(), verdict); result != SQLITE_OK) return Failed(db.get(), result);
  if (verdict != "ok") return Failed(OpenProblem::Unreadable, "integrity check: " + verdict);
  OpenAttempt attempt;
  if (const int result = LoadAll(db.get(), attempt); result != SQLITE_OK) return Failed(db.get(), result);
  return attempt;
}

// The values of a store that cannot be written, read without writing anything beside it.
// First as an ordinary reader, which also reads a log a killed run left (when the folder holds
// it and its index); a cleanly closed store has none, and reading one in WAL mode without
// making them needs the file taken as unchanging. Values only: the store never writes it.
OpenAttempt TryReadOnly(const fs::path& file, const char* vfs) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return Failed(OpenProblem::Unavailable, "there is no saved file");
  OpenAttempt attempt = TryRead(FileUri(file, "mode=ro"), vfs);
  if (attempt.Problem != OpenProblem::None) attempt = TryRead(FileUri(file, "immutable=1"), vfs);
  return attempt;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// SQLite keeps a database's log and shared index beside it under its name: they go along, or
// a stale log could be replayed into the fresh store.
constexpr std::string_view kSiblings[] = {"-wal", "-shm"};

bool Taken(const fs::path& aside) {
  std::error_code ec;
  if (fs::exists(aside, ec) || ec) return true;
  for (const std::string_view sibling : kSiblings)
    if (fs::exists(WithSuffix(aside, sibling), ec) || ec) return true;
  return false;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
  constexpr int kMaxKept = 10000;
  for (int n = 1; n <= kMaxKept; ++n) {
    const fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
    if (Taken(aside)) continue;
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    for (const std::string_view sibling : kSiblings) {
      const fs::path from = WithSuffix(file, sibling);
      if (!fs::exists(from, ec)) continue;
      fs::rename(from, WithSuffix(aside, sibling), ec);
      if (ec) return std::nullopt;
    }
    ec.clear();
    return aside;
  }
  ec = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool Holds(const StoredValue* stored, int32_t value) {
  const int32_t* held = stored ? std::get_if<int32_t>(stored) : nullptr;
  return held && *held == value;
}

// Bit for bit: -0.0 replaces 0.0, and rewriting the same NaN is no change.
bool Holds(const StoredValue* stored, float value) {
  const float* held = stored ? std::get_if<float>(stored) : nullptr;
  return held && SameBits(*held, value);
}

bool Holds(const StoredValue* stored, std::string_view value) {
  const std::string* held = stored ? std::get_if<std::string>(stored) : nullptr;
  return held && *held == value;
}

// Bound without a destructor (SQLITE_STATIC) to spare a copy: every write steps and resets
// before the caller's buffer can go away.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                             nullptr, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int32_t value) { return sqlite3_bind_int(statement, 3, value); }
int BindValue(sqlite3_stmt* statement, float value) {
  return sqlite3_bind_double(statement, 3, static_cast<double>(value));
}
int BindValue(sqlite3_stmt* statement, std::string_view value) { return BindText(statement, 3, value); }

// Runs a bound statement as its own autocommit transaction and readies it for the next use.
int Run(sqlite3_stmt* statement, int bound) {
  const int result = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

template <class T>
int Upsert(SqliteConnection& connection, std::string_view key, Kind kind, T value) {
  sqlite3_stmt* statement = connection.Upsert.get();
  int bound = BindText(statement, 1, key);
  if (bound == SQLITE_OK) bound = sqlite3_bind_int(statement, 2, static_cast<int>(kind));
  if (bound == SQLITE_OK) bound = BindValue(statement, value);
  return Run(statement, bound);
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) { return OpenWith(file, false); }

std::unique_ptr<SqliteStore> SqliteStore::OpenOnReadOnlyFileSystem(const fs::path& file) {
  return OpenWith(file, true);
}

std::unique_ptr<SqliteStore> SqliteStore::OpenWith(const fs::path& file, bool readOnlyFileSystem) {
  // On the read-only file system nothing is made, moved or written, by SQLite or by us.
  const char* vfs = readOnlyFileSystem ? SqliteReadOnlyVfs::Name() : nullptr;
  std::error_code ec;
  if (file.has_parent_path() && !readOnlyFileSystem) fs::create_directories(file.parent_path(), ec);
  if (ec) return InMemory(file, fmt::format("cannot create its folder: {}", ec.message()));

  OpenAttempt attempt = TryOpen(file, vfs);
  if (attempt.Problem == OpenProblem::Unreadable) {
    if (readOnlyFileSystem) ec = std::make_error_code(std::errc::read_only_file_system);
    const std::optional<fs::path> aside = readOnlyFileSystem ? std::nullopt : MoveAside(file, ec);
    if (!aside)
      return InMemory(file, fmt::format("{}; could not move it aside: {}", attempt.Reason, ec.message()));
    Log::Warning("store {} was unreadable ({}); kept it as {} and started empty", file.string(),
                 attempt.Reason, aside->string());
    attempt = TryOpen(file, vfs);
  }
  if (attempt.Problem == OpenProblem::Unavailable) {
    // Progress saved on a card or folder that has turned read-only is still the player's.
    OpenAttempt saved = TryReadOnly(file, vfs);
    if (saved.Problem == OpenProblem::None) {
      Log::Error("store {} cannot be written ({}); playing from the progress saved in it, but new progress will "
                 "not be kept",
                 file.string(), attempt.Reason);
      attempt = std::move(saved);
    }
  }
  if (attempt.Problem != OpenProblem::None) return InMemory(file, attempt.Reason);
  if (attempt.Skipped > 0)
    Log::Warning("store {}: ignored {} entries it cannot read", file.string(), attempt.Skipped);
  return std::unique_ptr<SqliteStore>(
      new SqliteStore(file, std::move(attempt.Connection), std::move(attempt.Values)));
}

std::unique_ptr<SqliteStore> SqliteStore::InMemory(const fs::path& file, std::string_view reason) {
  Log::Error("store {} cannot be used ({}); settings and progress last for this session only",
             file.string(), reason);
  return std::unique_ptr<SqliteStore>(new SqliteStore(file, nullptr, MemoryStore()));
}

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<SqliteConnection> connection,
                         MemoryStore values)
    : file_(std::move(file)), connection_(std::move(connection)), values_(std::move(values)) {}

SqliteStore::~SqliteStore() = default;

int32_t SqliteStore::GetInt(std::string_view key, int32_t def) const { return values_.GetInt(key, def); }

float SqliteStore::GetFloat(std::string_view key, float def) const { return values_.GetFloat(key, def); }

std::string SqliteStore::GetString(std::string_view key, std::string_view def) const {
  return values_.GetString(key, def);
}

bool SqliteStore::HasKey(std::string_view key) const { return values_.HasKey(key); }

// Each write skips an unchanged value: settings are often written every frame, and each
// commit waits for the disk.
void SqliteStore::SetInt(std::string_view key, int32_t value) {
  if (Holds(values_.Find(key), value)) return;
  values_.SetInt(key, value);
  if (connection_) Check(Upsert(*connection_, key, Kind::Int, value));
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  if (Holds(values_.Find(key), value)) return;
  values_.SetFloat(key, value);
  if (connection_) Check(Upsert(*connection_, key, Kind::Float, value));
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (Holds(values_.Find(key), value)) return;
  values_.SetString(key, value);
  if (connection_) Check(Upsert(*connection_, key, Kind::Text, value));
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (!values_.HasKey(key)) return;
  values_.DeleteKey(key);
  if (!connection_) return;
  sqlite3_stmt* statement = connection_->Delete.get();
  Check(Run(statement, BindText(statement, 1, key)));
}

void SqliteStore::DeleteAll() {
  values_.DeleteAll();
  // Always reaches the file: it also clears rows that were skipped at load.
  if (connection_) Check(Run(connection_->DeleteAll.get(), SQLITE_OK));
}

void SqliteStore::Check(int result) {
  if (result == SQLITE_OK || writeFailureReported_) return;
  writeFailureReported_ = true;
  Log::Error("store {}: a write failed ({}); later changes may not be kept", file_.string(),
             sqlite3_errmsg(connection_->Db.get()));
}

}  // namespace engine
