// The soak's write log: a line for each committed write of the levels won and the coins,
// written only once the value is in the file, and nothing for the writes the file never gets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/runtime/prefs.h"
#include "engine/store/sqlite_store.h"
#include "game/persistence/storage.h"
#include "game/persistence/write_log_store.h"
#include "profile_store_fixture.h"

namespace {

// Puts a logging store over a real SQLite file, drives it through game::Storage and engine::Prefs,
// and compares the log's whole text, so a surplus, missing or misordered line fails. OpenLogged
// must run before the writes under test, because the log comes from the store it installs. LogText
// reads the log afresh on each call.
class WriteLogStoreTest : public test::ProfileStoreTest {
 protected:
  std::filesystem::path LogFile() const { return File().parent_path() / "writes.log"; }

  void OpenLogged(std::unique_ptr<engine::SqliteStore> store) {
    CloseStore();
    std::string error;
    auto logged = game::WriteLogStore::Open(std::move(store), LogFile(), game::WriteLogStore::SoakKeys(), error);
    // ASSERT_TRUE returns from this helper on failure, so a null store is never installed.
    ASSERT_TRUE(logged) << error;
    runtime.SetStore(std::move(logged));
  }

  std::string LogText() const {
    // A log that cannot be opened reads as empty text, just like one with no lines.
    std::ifstream in(LogFile());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(WriteLogStoreTest, LogsEachCommittedWriteOfTheLevelsAndCoinsAndNothingElse) {
  OpenLogged(engine::SqliteStore::Open(File()));
  game::Storage::LevelTotal.Increase(1);
  game::Storage::SetCurrencyMain(480);
  game::Storage::DifficultyLevel.Set(2.0f);
  game::Storage::TotalScore.Set(9);
  game::Storage::LevelTotal.Increase(1);
  // Each line carries the value after the write, not the step: two increases by 1 give 1, then 2.
  EXPECT_EQ(LogText(), "level_total 1\ncurrency_main 480\nlevel_total 2\n");

  // The file holds what the log says.
  Reopen();
  EXPECT_EQ(game::Storage::LevelTotal.Get(), 2);
  EXPECT_EQ(game::Storage::CurrencyMain(), 480);
}

TEST_F(WriteLogStoreTest, DeletionsAndErasingTheStoreAreLoggedAsGoingBackToTheDefault) {
  OpenLogged(engine::SqliteStore::Open(File()));
  game::Storage::SetCurrencyMain(7);
  engine::Prefs::DeleteKey("currency_main");
  engine::Prefs::DeleteKey("DifficultyLevel");
  engine::Prefs::DeleteAll();
  // Four calls give three lines, as deleting DifficultyLevel, not a logged key, leaves none.
  EXPECT_EQ(LogText(), "currency_main 7\ncurrency_main -\n* -\n");
}

TEST_F(WriteLogStoreTest, WritesThatOnlyLastTheSessionAreNotAcknowledged) {
  const std::filesystem::path readOnly = File().parent_path() / "read-only.db";
  { engine::SqliteStore::Open(readOnly)->SetInt("level_total", 3); }
  OpenLogged(engine::SqliteStore::OpenOnReadOnlyFileSystem(readOnly));
  EXPECT_EQ(game::Storage::LevelTotal.Get(), 3);
  game::Storage::LevelTotal.Increase(1);
  // The session sees 3 + 1 = 4 although the file cannot take it.
  EXPECT_EQ(game::Storage::LevelTotal.Get(), 4);
  EXPECT_EQ(LogText(), "");
}

TEST_F(WriteLogStoreTest, ALogFileThatCannotBeOpenedIsAnErrorNamingTheReason) {
  std::string error;
  // Nothing creates "no-folder", so the log cannot be opened there.
  auto logged = game::WriteLogStore::Open(engine::SqliteStore::Open(File()), File().parent_path() / "no-folder" / "w.log",
                                          game::WriteLogStore::SoakKeys(), error);
  EXPECT_FALSE(logged);
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
