// The balance report: its CSV has the header and one row per level played and reads back as
// it was written; its SVG is well-formed XML with the four panels, a win-rate bar per band of
// ten levels and a mark for every feature level the plot reaches, in every panel.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/devtools/balance_report.h"

namespace {

using Row = game::BalanceReport::Row;

// Levels 0 to 11 on two seeds: seed 1 wins them all, seed 2 loses level 3 once and plays it
// again, so the first band is 12 wins in 13 and the second 2 in 2 (levels 10 and 11 of seed 1).
std::vector<Row> TwoSeeds() {
  std::vector<Row> rows;
  for (int32_t level = 0; level < 12; ++level)
    rows.push_back({level, 1, true, 10 + level, 45, 100 + level, 150 + level, level * 0.5f, level * 0.5f + 0.5f, 30});
  rows.push_back({0, 2, true, 12, 45, 90, 120, 0, 0.5f, 28.5f});
  rows.push_back({1, 2, true, 13, 50, 95, 130, 0.5f, 1, 29});
  rows.push_back({3, 2, false, 9, 50, 40, 40, 1, 0.5f, 20.25f});
  return rows;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Well-formed enough for a browser: every element closes in order, attributes are quoted and
// no text holds a bare '<' or '&'. Returns what is wrong, or nothing.
std::string XmlFault(const std::string& xml) {
  std::vector<std::string> open;
  size_t at = xml.find("<svg");
  if (xml.rfind("<?xml", 0) != 0 || at == std::string::npos) return "no XML declaration and svg root";
  while (at < xml.size()) {
    const size_t lt = xml.find('<', at);
    const std::string text = xml.substr(at, lt == std::string::npos ? std::string::npos : lt - at);
    if (text.find('&') != std::string::npos || text.find('>') != std::string::npos)
      return "bare character in text: " + text;
    if (lt == std::string::npos) break;
    const size_t gt = xml.find('>', lt);
    if (gt == std::string::npos) return "unclosed tag";
    const std::string tag = xml.substr(lt + 1, gt - lt - 1);
    if (tag.find('<') != std::string::npos) return "'<' inside a tag: " + tag;
    if (Count(tag, "\"") % 2 != 0) return "unbalanced quotes: " + tag;
    const std::string name = tag.substr(tag[0] == '/' ? 1 : 0, tag.find_first_of(" /", 1) - (tag[0] == '/' ? 1 : 0));
    if (tag[0] == '/') {
      if (open.empty() || open.back() != name) return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
      open.pop_back();
    } else if (tag[0] != '?' && tag.back() != '/') {
      open.push_back(name);
    }
    at = gt + 1;
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  return {};
}

TEST(BalanceReportTest, CsvHasTheHeaderAndOneRowPerLevelPlayedAndReadsBack) {
  game::BalanceReport report({});
  for (const Row& row : TwoSeeds()) report.Add(row);
  const std::string csv = report.Csv();
  EXPECT_EQ(csv.substr(0, csv.find('\n')), game::BalanceReport::kCsvHeader);
  EXPECT_EQ(Count(csv, "\n"), 1 + 15);
  EXPECT_NE(csv.find("\n3,2,0,9,50,40,40,1.0,0.5,20.25\n"), std::string::npos) << csv;

  game::BalanceReport merged({});
  std::string error;
  ASSERT_TRUE(merged.AddCsv(csv, error)) << error;
  ASSERT_TRUE(merged.AddCsv(csv, error)) << error;
  EXPECT_EQ(merged.Rows().size(), 30u);
  EXPECT_EQ(merged.Csv(), csv + csv.substr(csv.find('\n') + 1)) << "a second file's rows follow the first's";
}

struct BadCsv {
  const char* Name;
  std::string Text;
  const char* Error;
};
void PrintTo(const BadCsv& c, std::ostream* out) { *out << c.Name; }

class BalanceReportBadCsvTest : public ::testing::TestWithParam<BadCsv> {};

TEST_P(BalanceReportBadCsvTest, AddsNothingAndNamesTheLine) {
  game::BalanceReport report({});
  std::string error;
  EXPECT_FALSE(report.AddCsv(GetParam().Text, error));
  EXPECT_EQ(error, GetParam().Error);
  EXPECT_TRUE(report.Rows().empty());
}

const std::string kHeader = std::string(game::BalanceReport::kCsvHeader) + "\n";
const std::string kGood = "4,1,1,12,45,100,150,0.5,1.0,30.00\n";
INSTANTIATE_TEST_SUITE_P(
    Files, BalanceReportBadCsvTest,
    ::testing::Values(BadCsv{"Empty", "", "the file is empty"},
                      BadCsv{"OtherHeader", "level,seed\n" + kGood, "line 1 is not the balance header"},
                      BadCsv{"NineFields", kHeader + kGood + "4,1,1,12,45,100,150,0.5,1.0\n", "line 3 is not a balance row"},
                      BadCsv{"ElevenFields", kHeader + "4,1,1,12,45,100,150,0.5,1.0,30,7\n", "line 2 is not a balance row"},
                      BadCsv{"WonIsTwo", kHeader + "4,1,2,12,45,100,150,0.5,1.0,30\n", "line 2 is not a balance row"},
                      BadCsv{"NotANumber", kHeader + "4,1,1,x,45,100,150,0.5,1.0,30\n", "line 2 is not a balance row"},
                      BadCsv{"EmptyField", kHeader + "4,1,1,,45,100,150,0.5,1.0,30\n", "line 2 is not a balance row"}),
    [](const ::testing::TestParamInfo<BadCsv>& param) { return std::string(param.param.Name); });

struct SvgCase {
  const char* Name;
  std::vector<Row> Rows;
  std::vector<int32_t> Features;
  int Bands;
  int MarkedFeatures;  // features within the plotted levels, marked once in each of four panels
  std::vector<std::string> Labels;
};
void PrintTo(const SvgCase& c, std::ostream* out) { *out << c.Name; }

class BalanceReportSvgTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(BalanceReportSvgTest, IsWellFormedWithFourPanelsBandsAndFeatureMarks) {
  game::BalanceReport report(GetParam().Features);
  for (const Row& row : GetParam().Rows) report.Add(row);
  const std::string svg = report.Svg();
  EXPECT_EQ(XmlFault(svg), "");
  for (const char* panel : {"id=\"win-rate\"", "id=\"difficulty\"", "id=\"turns\"", "id=\"coins\""})
    EXPECT_EQ(Count(svg, panel), 1) << panel;
  EXPECT_EQ(Count(svg, "class=\"band\""), GetParam().Bands);
  EXPECT_EQ(Count(svg, "class=\"feature-mark\""), 4 * GetParam().MarkedFeatures);
  for (const std::string& label : GetParam().Labels) EXPECT_NE(svg.find(label), std::string::npos) << label;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BalanceReportSvgTest,
    ::testing::Values(
        // Twelve levels reach into the second band, so the plot runs to level 20: the feature
        // of level 20 is on its last edge and marked, the one of level 21 is past it.
        SvgCase{"TwoSeedsTwoBands", TwoSeeds(), {2, 5, 20, 21}, 2, 3, {">92%<", ">100%<", "levels played 15, seeds 2"}},
        // Level 9 ends the first band: the plot stops at 10 and marks nothing beyond it.
        SvgCase{"LastLevelOfABand",
                {{9, 7, false, 20, 45, 10, 10, 3, 2.5f, 40}},
                {10, 11},
                1,
                1,
                {">0%<", "levels played 1, seeds 1"}},
        SvgCase{"NothingPlayed", {}, {2}, 0, 1, {"levels played 0, seeds 0"}}),
    [](const ::testing::TestParamInfo<SvgCase>& param) { return std::string(param.param.Name); });

TEST(BalanceReportTest, WritesBothFilesIntoTheFolder) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "balance-report-test";
  std::filesystem::remove_all(dir);
  game::BalanceReport report({2});
  for (const Row& row : TwoSeeds()) report.Add(row);
  std::string error;
  ASSERT_TRUE(report.WriteFiles(dir / "deeper", error)) << error;
  EXPECT_GT(std::filesystem::file_size(dir / "deeper" / "balance.csv"), 0u);
  EXPECT_GT(std::filesystem::file_size(dir / "deeper" / "balance.svg"), 0u);
  // A folder where a file is cannot be made.
  EXPECT_FALSE(report.WriteFiles(dir / "deeper" / "balance.csv", error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
