/*
 * Folds the rows of the kv table into one 64-bit FNV-1a value, so two stores compare as two
 * numbers. StoreFingerprint opens the file, steps through the sorted rows and hands each to
 * AddRow; the sort matters because the hash depends on order.
 */
#include "app/store_fingerprint.h"

#include <bit>
#include <memory>
#include <system_error>

#include <sqlite3.h>

#include "game/devtools/fnv1a64.h"

namespace app {
namespace {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

void AddRow(sqlite3_stmt* row, game::Fnv1a64& hash) {
  const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  hash.AddText(key ? key : "");
  hash.AddInt(sqlite3_column_int64(row, 1));
  switch (sqlite3_column_type(row, 2)) {
    case SQLITE_INTEGER: hash.AddInt(sqlite3_column_int64(row, 2)); break;
    // The bit pattern is hashed, not a rounded number, so the smallest change in a double shows.
    case SQLITE_FLOAT: hash.AddInt(std::bit_cast<int64_t>(sqlite3_column_double(row, 2))); break;
    case SQLITE_NULL: hash.AddText("null"); break;
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      hash.AddText(text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(row, 2))) : "");
    }
  }
}

}  // namespace

std::optional<uint64_t> StoreFingerprint(const std::filesystem::path& file, std::string& error) {
  game::Fnv1a64 hash;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return hash.Value();
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // Owned before the result is checked, because SQLite can hand back a handle even when opening
  // fails, and it must still be closed.
  std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  if (opened != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
    return std::nullopt;
  }
  sqlite3_stmt* rawStatement = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT key, kind, value FROM kv ORDER BY key", -1, &rawStatement, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db.get());
    return std::nullopt;
  }
  // Declared after db, so it is finalized first; sqlite3_close refuses a connection with live
  // statements.
  std::unique_ptr<sqlite3_stmt, StatementFinalizer> rows(rawStatement);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) AddRow(rows.get(), hash);
  // The loop also ends on an error, and a hash of only some rows must not pass for the whole
  // store.
  if (step != SQLITE_DONE) {
    error = sqlite3_errmsg(db.get());
    return std::nullopt;
  }
  return hash.Value();
}

}  // namespace app
