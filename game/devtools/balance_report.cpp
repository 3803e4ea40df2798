/*
 * Gathers the rows of a balance run, writes them as CSV, reads such CSV back, and draws them as
 * four stacked SVG panels. Rows enter through Add or AddCsv and are only read after that. Svg
 * first sums the rows per level and per band, turns the level sums into means, then draws each
 * panel in the same order: OpenPanel, the bars or line, and the closing tag. The file writers
 * build the whole text in memory before they open a file.
 */
#include "game/devtools/balance_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

#include <fmt/format.h>

namespace game {
namespace {

// [SECTION] the picture's layout, in SVG units
constexpr double kWidth = 900;
// The left margin holds the axis numbers, which end 6 units before the plot. The plot itself is
// 900 - 70 - 20 = 810 wide.
constexpr double kLeft = 70;
constexpr double kRight = 20;
constexpr double kTop = 50;
constexpr double kPanelHeight = 170;
// Has to fit the level numbers 14 units below one panel and the title 10 units above the next.
constexpr double kPanelGap = 60;
// Sets the picture's height, so it must match the number of panels Svg draws.
constexpr int kPanels = 4;

// What one level averaged over every row that played it (a lost level played again by the
// same seed counts once per attempt).
struct LevelMeans {
  // These three hold sums while Svg goes through the rows, and means once it has divided them by
  // Rows.
  double Difficulty = 0;
  double Turns = 0;
  double Coins = 0;
  int Rows = 0;
};

struct Band {
  int Wins = 0;
  int Rows = 0;
};

// Maps levels and values into one panel's plot area.
struct Panel {
  double Top = 0;
  int32_t LastLevel = 1;
  double YMax = 1;

  // Level 0 lies at 70 and LastLevel at 880; with LastLevel 20, level 10 lies at 475. LastLevel
  // must not be 0.
  double X(double level) const { return kLeft + (kWidth - kLeft - kRight) * level / LastLevel; }
  // SVG's y grows downwards, so the value is flipped: 0 lands on Bottom() and YMax on Top.
  double Y(double value) const { return Top + kPanelHeight * (1.0 - value / YMax); }
  double Bottom() const { return Top + kPanelHeight; }
};

// A round top for an axis: the value itself when small, else the next multiple of a step.
double AxisTop(double max) {
  // Never below 1, so a panel whose values are all 0 does not divide by zero in Panel::Y.
  if (max <= 1) return 1;
  // The step grows tenfold until at most ten of them reach max: 7.2 gives 8, 37 gives 40, 250
  // gives 300.
  double step = 1;
  while (max / step > 10) step *= 10;
  return std::ceil(max / step) * step;
}

// Leaves the group element open, so the caller must append the closing tag after its own drawing.
// The id and title go in unescaped and must hold no markup characters.
void OpenPanel(std::string& out, const Panel& panel, const char* id, const char* title,
               const std::vector<int32_t>& featureLevels) {
  out += fmt::format("<g id=\"{}\">\n", id);
  out += fmt::format("<text x=\"{}\" y=\"{:.1f}\" font-size=\"15\" font-weight=\"bold\">{}</text>\n", kLeft,
                     panel.Top - 10, title);
  out += fmt::format("<rect x=\"{}\" y=\"{:.1f}\" width=\"{}\" height=\"{}\" fill=\"#f7f7f7\" stroke=\"#999\"/>\n",
                     kLeft, panel.Top, kWidth - kLeft - kRight, kPanelHeight);
  for (const double fraction : {0.0, 0.5, 1.0}) {
    const double value = panel.YMax * fraction;
    out += fmt::format("<text x=\"{}\" y=\"{:.1f}\" font-size=\"11\" text-anchor=\"end\">{:g}</text>\n", kLeft - 6,
                       panel.Y(value) + 4, value);
  }
  // An axis to 100 gets a number every 10 levels; one to 110 switches to 0, 50 and 100.
  const int32_t tickStep = panel.LastLevel > 100 ? 50 : 10;
  for (int32_t level = 0; level <= panel.LastLevel; level += tickStep)
    out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"11\" text-anchor=\"middle\">{}</text>\n",
                       panel.X(level), panel.Bottom() + 14, level);
  for (const int32_t level : featureLevels) {
    // Such a mark would fall right of the plot. The loop goes on, since nothing here requires the
    // list to be sorted.
    if (level > panel.LastLevel) continue;
    out += fmt::format(
        "<line class=\"feature-mark\" x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#d08000\" "
        "stroke-dasharray=\"4 3\"/>\n",
        panel.X(level), panel.Top, panel.Bottom());
  }
}

// The member pointer picks which mean to draw. The map is ordered by level, so the line runs left
// to right, and a level without rows is bridged by a straight segment.
void Polyline(std::string& out, const Panel& panel, const std::map<int32_t, LevelMeans>& levels,
              double LevelMeans::*value, const char* colour) {
  std::string points;
  for (const auto& [level, means] : levels) points += fmt::format("{:.1f},{:.1f} ", panel.X(level), panel.Y(means.*value));
  if (!points.empty()) points.pop_back();
  out += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.5\" points=\"{}\"/>\n", colour, points);
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
  // Binary mode keeps '\n' as it is on Windows, where text mode would write "\r\n" and AddCsv
  // would no longer recognise the header.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a late write error shows in the state tested next, as does a
  // failed open.
  out.close();
  if (out) return true;
  error = fmt::format("cannot write {}", file.string());
  return false;
}

// [SECTION] reading a CSV back

template <typename T>
bool ParseField(std::string_view text, T& value) {
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x".
  // It skips no leading spaces.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseRow(std::string_view line, BalanceReport::Row& row) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Read as a number because from_chars takes no bool. The comma expression at the end stores it
  // and yields true; the assignment alone would make a lost level look malformed.
  int won = 0;
  // The count is tested first, which keeps the indexing in range. On failure the row may be partly
  // filled and must be dropped.
  return fields.size() == 10 && ParseField(fields[0], row.Level) && ParseField(fields[1], row.Seed) &&
         ParseField(fields[2], won) && (won == 0 || won == 1) && ParseField(fields[3], row.Turns) &&
         ParseField(fields[4], row.EnemyCubes) && ParseField(fields[5], row.CoinsEarned) &&
         ParseField(fields[6], row.CoinsPaid) && ParseField(fields[7], row.DifficultyBefore) &&
         ParseField(fields[8], row.DifficultyAfter) && ParseField(fields[9], row.Seconds) &&
         (row.Won = won == 1, true);
}

}  // namespace

bool BalanceReport::AddCsv(std::string_view csv, std::string& error) {
  // Collected aside, so a bad line leaves rows_ untouched.
  std::vector<Row> added;
  int lineNumber = 0;
  for (size_t start = 0; start < csv.size();) {
    size_t end = csv.find('\n', start);
    // The last line may lack its newline. A final newline adds no empty line, but a blank line in
    // between is refused.
    if (end == std::string_view::npos) end = csv.size();
    const std::string_view line = csv.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (lineNumber == 1) {
      if (line != kCsvHeader) {
        error = "line 1 is not the balance header";
        return false;
      }
      continue;
    }
    Row row;
    if (!ParseRow(line, row)) {
      error = fmt::format("line {} is not a balance row", lineNumber);
      return false;
    }
    added.push_back(row);
  }
  if (lineNumber == 0) {
    error = "the file is empty";
    return false;
  }
  // Duplicates are not looked for: merging the same CSV twice counts its rows twice.
  rows_.insert(rows_.end(), added.begin(), added.end());
  return true;
}

// The column order must match kCsvHeader and the indices in ParseRow. Rounding loses digits, so a
// difficulty of 12.34 is read back as 12.3.
std::string BalanceReport::Csv() const {
  std::string out = kCsvHeader;
  out += '\n';
  for (const Row& row : rows_)
    out += fmt::format("{},{},{},{},{},{},{},{:.1f},{:.1f},{:.2f}\n", row.Level, row.Seed, row.Won ? 1 : 0, row.Turns,
                       row.EnemyCubes, row.CoinsEarned, row.CoinsPaid, row.DifficultyBefore, row.DifficultyAfter,
                       row.Seconds);
  return out;
}

std::string BalanceReport::Svg() const {
  std::map<int32_t, LevelMeans> levels;
  std::map<int32_t, Band> bands;
  for (const Row& row : rows_) {
    LevelMeans& means = levels[row.Level];
    means.Difficulty += row.DifficultyAfter;
    means.Turns += row.Turns;
    means.Coins += static_cast<double>(row.CoinsPaid);
    ++means.Rows;
    // Integer division: levels 0 to 9 fall in band 0, 10 to 19 in band 1.
    Band& band = bands[row.Level / kBandLevels];
    band.Wins += row.Won ? 1 : 0;
    ++band.Rows;
  }
  double maxDifficulty = 0, maxTurns = 0, maxCoins = 0;
  for (auto& [level, means] : levels) {
    // Rows is at least 1, since an entry is made only when a row is counted into it.
    means.Difficulty /= means.Rows;
    means.Turns /= means.Rows;
    means.Coins /= means.Rows;
    maxDifficulty = std::max(maxDifficulty, means.Difficulty);
    maxTurns = std::max(maxTurns, means.Turns);
    maxCoins = std::max(maxCoins, means.Coins);
  }
  // The x axis always reaches the end of the last band, so that its bar has its full width.
  const int32_t lastLevel = levels.empty() ? kBandLevels : (levels.rbegin()->first / kBandLevels + 1) * kBandLevels;
  // Panel tops lie 230 apart: 50, 280, 510 and 740.
  auto panelAt = [lastLevel](int index, double yMax) {
    return Panel{kTop + index * (kPanelHeight + kPanelGap), lastLevel, AxisTop(yMax)};
  };
  const double height = kTop + kPanels * (kPanelHeight + kPanelGap);
  const std::vector<uint32_t> seeds = [this] {
    std::vector<uint32_t> all;
    for (const Row& row : rows_)
      if (std::find(all.begin(), all.end(), row.Seed) == all.end()) all.push_back(row.Seed);
    return all;
  }();

  std::string out = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"sans-serif\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<text x=\"{2}\" y=\"24\" font-size=\"18\" font-weight=\"bold\">Balance: levels played {3}, seeds {4}</text>\n"
      "<text x=\"{5}\" y=\"24\" font-size=\"12\" fill=\"#d08000\" text-anchor=\"end\">dashed: a new feature</text>\n",
      kWidth, height, kLeft, rows_.size(), seeds.size(), kWidth - kRight);

  const Panel wins = panelAt(0, 1);
  OpenPanel(out, wins, "win-rate", "Win rate per band of ten levels", featureLevels_);
  for (const auto& [band, tally] : bands) {
    const double rate = static_cast<double>(tally.Wins) / tally.Rows;
    // Two units are left free on each side, so neighbouring bars stand 4 apart.
    const double x = wins.X(band * kBandLevels) + 2;
    const double width = wins.X((band + 1) * kBandLevels) - x - 2;
    out += fmt::format(
        "<rect class=\"band\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#4a90d9\"/>\n", x,
        wins.Y(rate), width, wins.Bottom() - wins.Y(rate));
    // At the foot of the bar, clear of the feature numbers along the panel's top.
    out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"11\" text-anchor=\"middle\">{:.0f}%</text>\n",
                       x + width / 2, wins.Bottom() - 6, rate * 100);
  }
  for (const int32_t level : featureLevels_)
    if (level <= wins.LastLevel)
      out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"10\" fill=\"#d08000\" "
                         "text-anchor=\"middle\">{}</text>\n",
                         wins.X(level), wins.Top + 11, level);
  out += "</g>\n";

  const Panel difficulty = panelAt(1, maxDifficulty);
  OpenPanel(out, difficulty, "difficulty", "Difficulty after each level (mean over seeds)", featureLevels_);
  Polyline(out, difficulty, levels, &LevelMeans::Difficulty, "#c0392b");
  out += "</g>\n";

  const Panel turns = panelAt(2, maxTurns);
  OpenPanel(out, turns, "turns", "Turns per level (mean over seeds)", featureLevels_);
  Polyline(out, turns, levels, &LevelMeans::Turns, "#27ae60");
  out += "</g>\n";

  const Panel coins = panelAt(3, maxCoins);
  OpenPanel(out, coins, "coins", "Coins paid per level (mean over seeds)", featureLevels_);
  Polyline(out, coins, levels, &LevelMeans::Coins, "#8e44ad");
  out += "</g>\n</svg>\n";
  return out;
}

bool BalanceReport::WriteCsv(const std::filesystem::path& file, std::string& error) const {
  return WriteText(file, Csv(), error);
}

bool BalanceReport::WriteFiles(const std::filesystem::path& dir, std::string& error) const {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // The CSV goes first. If it fails, the SVG is not tried; if the SVG fails, the CSV stays on
  // disk.
  return WriteText(dir / kCsvFile, Csv(), error) && WriteText(dir / kSvgFile, Svg(), error);
}

}  // namespace game
