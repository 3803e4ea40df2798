#pragma once
// ProfileStoreTest: a fresh Runtime whose profile is a real SQLite file in a folder of its
// own, which the test can close and open again as a new run would. The time zone is pinned
// to a rule with daylight saving (Central Europe) and the wall clock is pinned, so dates and
// timers read the same on every machine.

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "game/persistence/date_time.h"
#include "game/persistence/storage.h"
#include "game/persistence/system_clock.h"
#include "support/runtime_fixture.h"

namespace test {

// Sets TZ for the life of the object; restores the previous zone after.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* rule) {
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    Set(rule);
  }
  ~ScopedTimeZone() {
    if (previous_) {
      Set(previous_->c_str());
    } else {
      unsetenv("TZ");
      tzset();
    }
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  static void Set(const char* rule) {
    setenv("TZ", rule, 1);
    tzset();  // glibc's localtime_r does not look at TZ again by itself
  }

 private:
  std::optional<std::string> previous_;
};

inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

class ProfileStoreTest : public RuntimeTest {
 protected:
  ProfileStoreTest() {
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("korvex-profile-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(folder_);
    game::SystemClock::SetUtcNowOverride(utcNow_);
    Reopen();
  }
  ~ProfileStoreTest() override {
    runtime.SetStore(std::make_unique<engine::MemoryStore>());
    game::SystemClock::SetUtcNowOverride(std::nullopt);
    game::Storage::OnCurrencyMainChanged.Clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Closes the profile, as quitting the game does, and opens it again.
  void Reopen() {
    runtime.SetStore(std::make_unique<engine::MemoryStore>());
    auto store = engine::SqliteStore::Open(File());
    ASSERT_TRUE(store->Persistent());
    runtime.SetStore(std::move(store));
  }
  void CloseStore() { runtime.SetStore(std::make_unique<engine::MemoryStore>()); }
  std::filesystem::path File() const { return folder_ / "profile.db"; }

  game::DateTime UtcNow() const { return utcNow_; }
  void MoveClock(game::TimeSpan by) {
    utcNow_ = *utcNow_.TryAdd(by);
    game::SystemClock::SetUtcNowOverride(utcNow_);
  }

  ScopedTimeZone zone{kCentralEurope};

 private:
  std::filesystem::path folder_;
  game::DateTime utcNow_ = game::DateTime::FromCivil(2024, 1, 15, 12, 0, 0, game::DateTimeKind::Utc);
};

}  // namespace test
