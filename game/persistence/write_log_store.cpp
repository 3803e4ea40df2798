#include "game/persistence/write_log_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "game/persistence/storage.h"

namespace game {

std::vector<std::string> WriteLogStore::SoakKeys() {
  return {Storage::LevelTotal.PropertyName(), Storage::CurrencyMainKey()};
}

std::unique_ptr<WriteLogStore> WriteLogStore::Open(std::unique_ptr<engine::SqliteStore> store,
                                                   const std::filesystem::path& logFile,
                                                   std::vector<std::string> loggedKeys, std::string& error) {
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> log(std::fopen(logFile.c_str(), "a"));
  if (!log) {
    error = errno ? std::strerror(errno) : "cannot open it";
    return nullptr;
  }
  return std::unique_ptr<WriteLogStore>(new WriteLogStore(std::move(store), std::move(log), std::move(loggedKeys)));
}

WriteLogStore::WriteLogStore(std::unique_ptr<engine::SqliteStore> store, std::unique_ptr<std::FILE, FileCloser> log,
                             std::vector<std::string> loggedKeys)
    : store_(std::move(store)), log_(std::move(log)), loggedKeys_(std::move(loggedKeys)) {}

void WriteLogStore::SetInt(std::string_view key, int32_t value) {
  store_->SetInt(key, value);
  if (!Logged(key)) return;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", value);
  Append(key, std::string_view(text, static_cast<size_t>(length)));
}

void WriteLogStore::SetFloat(std::string_view key, float value) {
  store_->SetFloat(key, value);
  // No logged key is a float; a float written to one replaces its value, so it counts as gone.
  if (Logged(key)) Append(key, "-");
}

void WriteLogStore::SetString(std::string_view key, std::string_view value) {
  store_->SetString(key, value);
  if (Logged(key)) Append(key, value);
}

void WriteLogStore::DeleteKey(std::string_view key) {
  store_->DeleteKey(key);
  if (Logged(key)) Append(key, "-");
}

void WriteLogStore::DeleteAll() {
  store_->DeleteAll();
  Append("*", "-");
}

bool WriteLogStore::Logged(std::string_view key) const {
  return std::find(loggedKeys_.begin(), loggedKeys_.end(), key) != loggedKeys_.end();
}

// Runs after the store's write returned: a line in the log is a value on disk. Flushed to the
// system at once, so a killed process leaves every line it wrote.
void WriteLogStore::Append(std::string_view key, std::string_view value) {
  if (!store_->Persistent()) return;
  std::fprintf(log_.get(), "%.*s %.*s\n", static_cast<int>(key.size()), key.data(), static_cast<int>(value.size()),
               value.data());
  std::fflush(log_.get());
}

}  // namespace game
