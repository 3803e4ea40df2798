#pragma once
// WriteLogStore: the profile's SQLite store with a side log of its committed writes to a few
// chosen keys (the soak test's record of what the game had saved before it was killed).
//
// Every call goes to the SQLite store. After a write of a logged key has returned, and so has
// been committed to the file, one line is appended to the log and flushed to the system:
//   level_total 12
//   currency_main 480
// A deleted logged key is "<key> -" and an erased store "* -", so a reader knows the value
// went back to its default on purpose. Nothing is logged while the store is not persistent
// (it fell back to memory, or can only be read): those writes are not kept, so they were
// never acknowledged. The log is off unless the command line names a file (--write-log).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_store.h"

namespace game {

class WriteLogStore final : public engine::KeyValueStore {
 public:
  // The keys the soak compares: the levels won and the coins.
  static std::vector<std::string> SoakKeys();

  // Null, with the reason in error, when the log file cannot be opened for appending.
  static std::unique_ptr<WriteLogStore> Open(std::unique_ptr<engine::SqliteStore> store,
                                             const std::filesystem::path& logFile,
                                             std::vector<std::string> loggedKeys, std::string& error);

  int32_t GetInt(std::string_view key, int32_t def = 0) const override { return store_->GetInt(key, def); }
  void SetInt(std::string_view key, int32_t value) override;

  float GetFloat(std::string_view key, float def = 0.f) const override { return store_->GetFloat(key, def); }
  void SetFloat(std::string_view key, float value) override;

  std::string GetString(std::string_view key, std::string_view def = "") const override {
    return store_->GetString(key, def);
  }
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override { store_->Save(); }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  WriteLogStore(std::unique_ptr<engine::SqliteStore> store, std::unique_ptr<std::FILE, FileCloser> log,
                std::vector<std::string> loggedKeys);

  bool Logged(std::string_view key) const;
  void Append(std::string_view key, std::string_view value);

  std::unique_ptr<engine::SqliteStore> store_;
  std::unique_ptr<std::FILE, FileCloser> log_;
  std::vector<std::string> loggedKeys_;
};

}  // namespace game
