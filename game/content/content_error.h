#pragma once
// ContentError: why an authored content file cannot be used. It names the file, the field
// (a path such as "colors.EnemyCubeGradient.colorKeys[1].time", empty when the whole file is
// at fault) and the problem, and what() joins them into the one line the start-up shows.
// The readers throw it; the start-up catches it once and stops before anything is played.

#include <stdexcept>
#include <string>

namespace game {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string field, std::string problem);

  const std::string& File() const { return file_; }
  const std::string& Field() const { return field_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  std::string field_;
  std::string problem_;
};

}  // namespace game
