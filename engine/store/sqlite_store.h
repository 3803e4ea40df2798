#pragma once
// SqliteStore: the key-value store kept in a SQLite file in the profile folder.
//
// On disk: one table kv(key TEXT PRIMARY KEY, kind INTEGER, value) where kind is 0 for an int
// (value INTEGER), 1 for a float (value REAL) and 2 for a text (value TEXT). The value column
// has no declared type on purpose: a REAL column would store -0.0 and whole floats as integers
// and hand back +0.0.
//
// Every Set and Delete is committed (WAL journal, synchronous FULL) before it returns, so a
// write that returned survives the process being killed. The whole table is loaded at open and
// reads come from that copy: the game reads settings on every access and never waits on disk.
// A write that does not change the value skips the disk.
//
// A file that is not a database, is corrupt, or whose table kv cannot be read or is not
// exactly the one the store makes (another column type, a constraint, an index or a trigger
// on it: each would hand writes back changed, or refuse them) is moved aside to
// <file>.corrupt-N (with its -wal and -shm), reported with one warning, and the store starts
// empty. A file that can be read but not written (a read-only folder or file system) is read
// without writing anything beside it: the game plays from the saved values, new writes last
// for the session only, and one error says that progress will not be kept. When the file
// cannot be used at all (no file and a folder that cannot be written, disk trouble) the store
// reports one error and keeps values in memory for the session: the game keeps running.
//
// Not thread-safe: one store per profile, used from the game thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "engine/store/memory_store.h"

namespace engine {

class SqliteConnection;  // the open database and its prepared statements, in sqlite_store.cpp

class SqliteStore final : public KeyValueStore {
 public:
  // Creates missing parent folders. Never fails: see the header comment for the fallbacks.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
  // Open as if the file's file system were mounted read-only (SqliteReadOnlyVfs): how tests
  // show a profile that cannot be written on machines where they run as root.
  static std::unique_ptr<SqliteStore> OpenOnReadOnlyFileSystem(const std::filesystem::path& file);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // The defaults repeat the interface's so calls through a SqliteStore read the same.
  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  void SetInt(std::string_view key, int32_t value) override;

  float GetFloat(std::string_view key, float def = 0.f) const override;
  void SetFloat(std::string_view key, float value) override;

  std::string GetString(std::string_view key, std::string_view def = "") const override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Every write is already committed when it returns.
  void Save() override {}

  // False when no write reaches the file (it could not be used, or only read): values
  // written now last only for this session.
  bool Persistent() const { return connection_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }

 private:
  SqliteStore(std::filesystem::path file, std::unique_ptr<SqliteConnection> connection,
              MemoryStore values);
  static std::unique_ptr<SqliteStore> OpenWith(const std::filesystem::path& file, bool readOnlyFileSystem);
  static std::unique_ptr<SqliteStore> InMemory(const std::filesystem::path& file,
                                               std::string_view reason);

  // Logs the first failed write only: a full disk would otherwise log on every frame.
  void Check(int result);

  std::filesystem::path file_;
  std::unique_ptr<SqliteConnection> connection_;
  MemoryStore values_;
  bool writeFailureReported_ = false;
};

}  // namespace engine
