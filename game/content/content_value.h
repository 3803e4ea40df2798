#pragma once
// ContentValue: one value of a ContentFile with the path that leads to it, and typed reads
// that throw a ContentError naming that path when the value is missing or of the wrong kind.
// Engine types are read in the forms content authors write:
// - colour: "#RRGGBB" or "#RRGGBBAA"
// - ease: its name, "OutBack"
// - gradient: {"colorKeys": [{"time": 0, "color": "#..."}], "alphaKeys": [{"time": 0,
//   "alpha": 1}], "mode": "Blend"}; alphaKeys (opaque) and mode (Blend) may be left out
// - curve: [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]; tangents may be
//   left out (flat), times must increase
// A value is a light view into its file and must not outlive it.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/color.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/gradient.h"

namespace game {

class ContentFile;

class ContentValue {
 public:
  // "colors.PlayerColor", "keys[2].time"; empty for the file's root.
  const std::string& Path() const { return path_; }

  // [SECTION] structure
  void ExpectObject() const;
  // An object with that field (false for anything that is not an object).
  bool Has(std::string_view name) const;
  // A required field of an object.
  ContentValue Field(std::string_view name) const;
  // The elements of an array, at least minCount of them.
  std::vector<ContentValue> Items(size_t minCount = 0) const;

  // [SECTION] plain values
  float AsFloat() const;
  float AsFloat(float min, float max) const;  // both bounds allowed
  int AsInt() const;
  int AsInt(int min, int max) const;
  bool AsBool() const;
  std::string AsString() const;
  std::string AsNonEmptyString() const;

  // [SECTION] engine values
  engine::Color AsColor() const;
  engine::Ease AsEase() const;
  engine::Gradient AsGradient() const;
  engine::AnimationCurve AsCurve() const;

  // A problem with this value that only the reader can see (a rule between fields).
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  friend class ContentFile;
  ContentValue(const ContentFile& file, const nlohmann::ordered_json& json, std::string path);

  [[noreturn]] void FailExpected(std::string_view expected) const;

  const ContentFile* file_;
  const nlohmann::ordered_json* json_;
  std::string path_;
};

}  // namespace game
