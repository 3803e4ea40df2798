/*
 * Joins file, field and problem into one message, without the field part when it is empty.
 */
#include "game/content/content_error.h"

#include <fmt/format.h>

namespace game {
namespace {

std::string Line(const std::string& file, const std::string& field, const std::string& problem) {
  if (field.empty()) return fmt::format("content file {}: {}", file, problem);
  return fmt::format("content file {}, field {}: {}", file, field, problem);
}

}  // namespace

// The base class is built first, so Line reads the strings before the moves empty them.
ContentError::ContentError(std::string file, std::string field, std::string problem)
    : std::runtime_error(Line(file, field, problem)),
      file_(std::move(file)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

}  // namespace game
