#pragma once
// BalanceReport: the rows of a balance run (one per level the bot played, over one or more
// seeds) written as a CSV for spreadsheets and as an SVG a designer reads at a glance: the win
// rate per band of ten levels, the difficulty, the turns and the coins per level (the mean
// over the seeds that played it), with the levels that introduce a new feature marked in
// every panel. The SVG is drawn by hand here so that the report needs no plotting package and
// opens in any browser.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BalanceReport {
 public:
  struct Row {
    int32_t Level = 0;
    uint32_t Seed = 0;
    bool Won = false;
    int32_t Turns = 0;
    int32_t EnemyCubes = 0;
    int64_t CoinsEarned = 0;
    int64_t CoinsPaid = 0;
    float DifficultyBefore = 0.0f;
    float DifficultyAfter = 0.0f;
    float Seconds = 0.0f;
  };

  static constexpr const char* kCsvHeader =
      "level,seed,won,turns,enemy_cubes,coins_earned,coins_paid,difficulty_before,difficulty_after,game_seconds";
  // Levels per bar of the win-rate panel.
  static constexpr int32_t kBandLevels = 10;

  // The levels (counted as the stored level total) that introduce a feature.
  explicit BalanceReport(std::vector<int32_t> featureLevels) : featureLevels_(std::move(featureLevels)) {}

  void Add(const Row& row) { rows_.push_back(row); }
  const std::vector<Row>& Rows() const { return rows_; }

  std::string Csv() const;
  // Adds the rows of a CSV that Csv() wrote (a seed's own file, merged into the whole run).
  // Nothing is added when any line is not such a row; error then names the line.
  bool AddCsv(std::string_view csv, std::string& error);
  std::string Svg() const;
  static constexpr const char* kCsvFile = "balance.csv";
  static constexpr const char* kSvgFile = "balance.svg";
  bool WriteCsv(const std::filesystem::path& file, std::string& error) const;
  // Writes balance.csv and balance.svg into dir; false with the reason in error.
  bool WriteFiles(const std::filesystem::path& dir, std::string& error) const;

 private:
  std::vector<Row> rows_;
  std::vector<int32_t> featureLevels_;
};

}  // namespace game
