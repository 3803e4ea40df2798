/*
 * Turns a leaderboard content file into its layout and animation settings. Load opens the file and
 * Read walks it from the root, with one helper for each kind of object, which checks and converts
 * the fields as it goes. Limits that depend on another field use the value just read, so the order
 * of those reads matters. Layout fields are read unconditionally, while animation fields may be
 * left out and then keep the defaults of their struct.
 */
#include "game/leaderboard/leaderboard_file.h"

#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/content/content_file.h"
#include "game/leaderboard/medal_image.h"

namespace game {
namespace {

// Far more rows than a phone shows; more is a typing slip.
constexpr int kMaxSlots = 30;
constexpr int kMaxRank = 1000000000;
constexpr float kMaxMargin = 200.0f;
constexpr float kMaxSeconds = 60.0f;

std::vector<LeaderboardRankRange> ReadRanges(const ContentValue& value) {
  std::vector<LeaderboardRankRange> ranges;
  for (const ContentValue& item : value.Items(1)) {
    const std::vector<ContentValue> pair = item.Items(2);
    // Checked before the two elements are used, so a list of three is reported instead of losing
    // its last number.
    if (pair.size() != 2) item.Fail(fmt::format("a range is a pair [x, y]; found a list of {}", pair.size()));
    // [0, 3] covers ranks 1 to 3 and [3, 10] goes on from 4, so neighbouring ranges share a bound
    // without overlapping. This is why x may be 0 although ranks start at 1.
    const LeaderboardRankRange range{pair[0].AsInt(0, kMaxRank), pair[1].AsInt(0, kMaxRank)};
    // (x, y) covers x + 1 to y: with x >= y it covers nothing.
    if (range.x >= range.y) item.Fail(fmt::format("[{}, {}] covers no rank: x must be below y", range.x, range.y));
    ranges.push_back(range);
  }
  return ranges;
}

LeaderboardRankColorData ReadColors(const ContentValue& value) {
  value.ExpectObject();
  LeaderboardRankColorData colors;
  colors.rankRanges = ReadRanges(value.Field("rankRanges"));
  colors.backgroundColor = value.Field("backgroundColor").AsColor();
  colors.rankBackgroundColor = value.Field("rankBackgroundColor").AsColor();
  colors.playerBackgroundColor = value.Field("playerBackgroundColor").AsColor();
  colors.playerRankBackgroundColor = value.Field("playerRankBackgroundColor").AsColor();
  return colors;
}

LeaderboardRankData ReadRankData(const ContentValue& value) {
  value.ExpectObject();
  LeaderboardRankData rank;
  rank.playerStartRank = value.Field("playerStartRank").AsInt(1, kMaxRank);
  // A climb of 0 would push the rows below the player down without anyone overtaken.
  rank.minRankStep = value.Field("minRankStep").AsInt(1, kMaxRank);
  // The minimum just read is the lower limit here: with minRankStep 5, a maxRankStep of 4 is out
  // of range. Keep this after the line above.
  rank.maxRankStep = value.Field("maxRankStep").AsInt(rank.minRankStep, kMaxRank);
  rank.maxScore = value.Field("maxScore").AsInt(1, std::numeric_limits<int32_t>::max());
  for (const ContentValue& item : value.Field("colorDatas").Items()) rank.colorDatas.push_back(ReadColors(item));
  return rank;
}

LeaderboardMedalData ReadMedal(const ContentValue& value) {
  value.ExpectObject();
  LeaderboardMedalData medal;
  medal.ranges = ReadRanges(value.Field("ranges"));
  const ContentValue sprite = value.Field("medalSprite");
  sprite.ExpectObject();
  // The file gives no picture for medalSprite, only two colours from which the image is made.
  medal.medalSprite = MedalImage::Make(sprite.Field("metal").AsColor(), sprite.Field("ribbon").AsColor());
  return medal;
}

LeaderboardData ReadData(const ContentValue& value) {
  value.ExpectObject();
  LeaderboardData data;
  data.slotCount = value.Field("slotCount").AsInt(2, kMaxSlots);
  // Needs slotCount first: 7 slots allow indexes 0 to 6, so the player's row is one of those
  // built.
  data.playerSlotIndex = value.Field("playerSlotIndex").AsInt(0, data.slotCount - 1);
  data.margin = value.Field("margin").AsFloat(0.0f, kMaxMargin);
  data.LeaderboardRankData = ReadRankData(value.Field("LeaderboardRankData"));
  for (const ContentValue& item : value.Field("leaderboardMedalDatas").Items())
    data.leaderboardMedalDatas.push_back(ReadMedal(item));
  return data;
}

// Leaves the field untouched when the name is absent, so the caller's default stands; a value that
// is present must lie within min and max.
void ReadOptional(const ContentValue& group, const char* name, float& field, float min, float max) {
  if (group.Has(name)) field = group.Field(name).AsFloat(min, max);
}

LeaderboardAnimationData ReadAnimation(const ContentValue& value) {
  value.ExpectObject();
  LeaderboardAnimationData animation;
  ReadOptional(value, "playerUpScaleDuration", animation.playerUpScaleDuration, 0.0f, kMaxSeconds);
  // Unlike the durations, which may be 0, the factor stops at 0.1, so the player's row cannot be
  // scaled away to nothing.
  ReadOptional(value, "playerUpScaleFactor", animation.playerUpScaleFactor, 0.1f, 10.0f);
  ReadOptional(value, "playerDownScaleDuration", animation.playerDownScaleDuration, 0.0f, kMaxSeconds);
  ReadOptional(value, "duration", animation.duration, 0.0f, kMaxSeconds);
  ReadOptional(value, "waitingTime", animation.waitingTime, 0.0f, kMaxSeconds);
  return animation;
}

}  // namespace

LeaderboardContent LeaderboardFile::Load(const std::string& relativePath) {
  const ContentFile file = ContentFile::Open(relativePath);
  return Read(file);
}

LeaderboardContent LeaderboardFile::Read(const ContentFile& file) {
  const ContentValue root = file.Root();
  root.ExpectObject();
  LeaderboardContent content;
  content.Data = ReadData(root.Field("LeaderboardData"));
  content.Animation = ReadAnimation(root.Field("LeaderboardAnimationData"));
  // Must come after all the reads above, since a field counts as unknown only if none of them
  // asked for it. A new setting therefore needs its read added before this call.
  file.RejectUnreadFields();
  return content;
}

}  // namespace game
