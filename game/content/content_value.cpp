/*
 * Turns nodes of a parsed JSON document into checked plain and engine values, throwing a
 * ContentError at the first one that does not fit. Readers walk down from the root with Field and
 * Items; each step makes a new value that points at the same file and a deeper node, with a longer
 * path for messages. Field also records its path in the file, so the file can later tell which
 * fields were asked for. The engine readers are built on the plain ones, so a bad key inside a
 * gradient or curve is reported under its own path.
 */
#include "game/content/content_value.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/content/content_error.h"
#include "game/content/content_file.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// What an author wrote, in words, for "expected ..., found ..." messages.
std::string Describe(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return json.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + json.dump();
    case Json::value_t::string: {
      std::string text = json.get<std::string>();
      // A text of 40 bytes is quoted whole; one of 41 is cut to its first 40 and gets three dots.
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "the text \"" + text + "\"";
    }
    case Json::value_t::array: return fmt::format("a list of {}", json.size());
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
  }
}

std::string Number(float value) { return fmt::format("{}", value); }

}  // namespace

ContentValue::ContentValue(const ContentFile& file, const Json& json, std::string path)
    : file_(&file), json_(&json), path_(std::move(path)) {}

// Never returns, and callers rely on that: AsColor and AsEase end in a failure with no return
// after it.
void ContentValue::Fail(std::string_view problem) const {
  throw ContentError(file_->Name(), path_.empty() ? "(root)" : path_, std::string(problem));
}

void ContentValue::FailExpected(std::string_view expected) const {
  Fail(fmt::format("expected {}, found {}", expected, Describe(*json_)));
}

// [SECTION] structure

void ContentValue::ExpectObject() const {
  if (!json_->is_object()) FailExpected("an object");
}

// Does not mark the field as read, so an optional field that is present still has to be fetched
// with Field.
bool ContentValue::Has(std::string_view name) const { return json_->is_object() && json_->contains(name); }

ContentValue ContentValue::Field(std::string_view name) const {
  // Checked before the search, because find on a non-object gives end() and a wrong kind would be
  // reported as a missing field.
  if (!json_->is_object()) FailExpected(fmt::format("an object with the field \"{}\"", name));
  const auto found = json_->find(name);
  // The root's path is empty, so its fields get no leading dot: "colors", then
  // "colors.PlayerColor".
  const std::string fieldPath = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  // Thrown directly rather than through Fail, which would name the parent instead of the absent
  // field.
  if (found == json_->end()) throw ContentError(file_->Name(), fieldPath, "the field is missing");
  file_->MarkRead(fieldPath);
  return ContentValue(*file_, *found, fieldPath);
}

std::vector<ContentValue> ContentValue::Items(size_t minCount) const {
  if (!json_->is_array()) FailExpected("a list");
  if (json_->size() < minCount)
    Fail(fmt::format("expected a list of at least {}, found a list of {}", minCount, json_->size()));
  std::vector<ContentValue> items;
  items.reserve(json_->size());
  // Indices in the path count from 0, so the third element of "keys" is "keys[2]". Elements are
  // not marked as read; only named fields are.
  for (size_t i = 0; i < json_->size(); ++i) items.push_back(ContentValue(*file_, (*json_)[i], fmt::format("{}[{}]", path_, i)));
  return items;
}

// [SECTION] plain values

float ContentValue::AsFloat() const {
  if (!json_->is_number()) FailExpected("a number");
  const double value = json_->get<double>();
  // Tested as a double before the cast, since converting a value beyond float's range is
  // undefined: 1e39 fails here. The negated form also refuses a NaN.
  if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
    Fail(fmt::format("{} is too large for a float", json_->dump()));
  return static_cast<float>(value);
}

float ContentValue::AsFloat(float min, float max) const {
  const float value = AsFloat();
  if (value < min || value > max) Fail(fmt::format("{} is outside {} to {}", Number(value), Number(min), Number(max)));
  return value;
}

int ContentValue::AsInt() const {
  // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
  // float.
  if (!json_->is_number_integer()) FailExpected("a whole number");
  // The parser stores non-negative integers as unsigned. Read as signed, 18446744073709551615
  // would become -1 and pass the range check.
  if (json_->is_number_unsigned()) {
    const uint64_t value = json_->get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) Fail(fmt::format("{} is too large", value));
    return static_cast<int>(value);
  }
  const int64_t value = json_->get<int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    Fail(fmt::format("{} is outside the 32-bit range", value));
  return static_cast<int>(value);
}

int ContentValue::AsInt(int min, int max) const {
  const int value = AsInt();
  if (value < min || value > max) Fail(fmt::format("{} is outside {} to {}", value, min, max));
  return value;
}

bool ContentValue::AsBool() const {
  if (!json_->is_boolean()) FailExpected("true or false");
  return json_->get<bool>();
}

std::string ContentValue::AsString() const {
  if (!json_->is_string()) FailExpected("a text");
  return json_->get<std::string>();
}

std::string ContentValue::AsNonEmptyString() const {
  std::string text = AsString();
  if (text.empty()) Fail("the text is empty");
  return text;
}

// [SECTION] engine values

engine::Color ContentValue::AsColor() const {
  // A non-text value and a text that is no colour both fall through to the same message.
  if (json_->is_string())
    if (const auto color = engine::Color::FromHex(json_->get<std::string>())) return *color;
  FailExpected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

engine::Ease ContentValue::AsEase() const {
  const std::string name = AsString();
  if (const auto ease = engine::EaseFromName(name)) return *ease;
  Fail(fmt::format("\"{}\" is not an ease name (Linear, OutQuad, OutBack, InSine, ...)", name));
}

engine::Gradient ContentValue::AsGradient() const {
  std::vector<engine::GradientColorKey> colorKeys;
  for (const ContentValue& key : Field("colorKeys").Items(1)) {
    const engine::Color color = key.Field("color").AsColor();
    // A colour key's alpha would be silently dropped by the gradient; say so instead.
    if (color.a != 1.0f) key.Field("color").Fail("colour keys carry no alpha (#RRGGBB); put it in alphaKeys");
    colorKeys.push_back({color, key.Field("time").AsFloat(0.0f, 1.0f)});
  }
  std::vector<engine::GradientAlphaKey> alphaKeys;
  if (Has("alphaKeys")) {
    for (const ContentValue& key : Field("alphaKeys").Items(1))
      alphaKeys.push_back({key.Field("alpha").AsFloat(0.0f, 1.0f), key.Field("time").AsFloat(0.0f, 1.0f)});
  } else {
    // Without alphaKeys, a single key of alpha 1 at time 0 makes the gradient opaque.
    alphaKeys.push_back({1.0f, 0.0f});
  }
  engine::GradientMode mode = engine::GradientMode::Blend;
  if (Has("mode")) {
    // Kept as a value so that an unknown name is reported under the path of "mode", not of the
    // whole gradient.
    const ContentValue modeValue = Field("mode");
    const std::string name = modeValue.AsString();
    if (name == "Fixed") mode = engine::GradientMode::Fixed;
    else if (name != "Blend") modeValue.Fail(fmt::format("\"{}\" is not a gradient mode (Blend or Fixed)", name));
  }
  return engine::Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
}

engine::AnimationCurve ContentValue::AsCurve() const {
  std::vector<engine::Keyframe> keys;
  for (const ContentValue& item : Items(1)) {
    engine::Keyframe key;
    // Kept as a value so that the order check below can blame this key's time. Times 0, 0.5, 0.5
    // fail at the third key, because equal times are refused too.
    const ContentValue time = item.Field("time");
    key.time = time.AsFloat();
    key.value = item.Field("value").AsFloat();
    key.inTangent = item.Has("inTangent") ? item.Field("inTangent").AsFloat() : 0.0f;
    key.outTangent = item.Has("outTangent") ? item.Field("outTangent").AsFloat() : 0.0f;
    // The curve would quietly replace or reorder such keys; an author meant something else.
    if (!keys.empty() && !(key.time > keys.back().time))
      time.Fail(fmt::format("key times must increase; {} follows {}", Number(key.time), Number(keys.back().time)));
    keys.push_back(key);
  }
  return engine::AnimationCurve(keys);
}

}  // namespace game
