/*
 * Platform tests compare against one private Platform(), with the build deciding whether a desktop
 * is Windows or Mac. Aspect classes come from height over width, matched against a table. No
 * result is stored, so a resized window can change class between calls.
 */
#include "game/util/korvex_platform_utils.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "game/util/screen.h"

namespace game {

engine::PlatformKind KorvexPlatformUtils::Platform() {
  // With no runtime current there is no input to ask, so the build's own platform answers.
  return engine::Runtime::HasCurrent() ? engine::Runtime::Current().GetInput().Platform() : engine::BuildPlatform();
}

bool KorvexPlatformUtils::isAndroid() { return Platform() == engine::PlatformKind::Android; }

bool KorvexPlatformUtils::isApple() { return Platform() == engine::PlatformKind::Apple; }

bool KorvexPlatformUtils::isWindows() {
#if defined(__APPLE__)
  return false;
#else
  return Platform() == engine::PlatformKind::Desktop;
#endif
}

bool KorvexPlatformUtils::isMac() {
#if defined(__APPLE__)
  return Platform() == engine::PlatformKind::Desktop;
#else
  return false;
#endif
}

bool KorvexPlatformUtils::IsEditorPlatform() { return false; }

bool KorvexPlatformUtils::isDesktopPlatform() { return isWindows() || isMac(); }

AspectRatio KorvexPlatformUtils::GetAspectRatio() { return GetAspectRatio(Screen::Width(), Screen::Height()); }

AspectRatio KorvexPlatformUtils::GetAspectRatio(int width, int height) {
  // Neighbouring references lie about 0.06 or more apart, twice EPSILON, so their windows barely
  // touch; a closer entry would make the order matter.
  static constexpr std::array<std::pair<float, AspectRatio>, 8> kClasses{{
      {1.77f, AspectRatio::RATIO_9_16},
      {1.66f, AspectRatio::RATIO_3_5},
      {1.33f, AspectRatio::RATIO_3_4},
      {1.5f, AspectRatio::RATIO_2_3},
      {1.6f, AspectRatio::RATIO_5_8},
      {2.16f, AspectRatio::RATIO_19x5_9},
      {1.43f, AspectRatio::RATIO_IPADPRO11},
      {2.22f, AspectRatio::RATIO_20_9},
  }};
  // A zero-sized screen (a minimised window) has no ratio to compare.
  if (width <= 0 || height <= 0) return AspectRatio::RATIO_2_2;
  // The casts keep the fraction: 1080 x 2400 gives 2.22, RATIO_20_9, where integer division would
  // give 2.
  const float ratio = static_cast<float>(height) / static_cast<float>(width);
  for (const auto& [reference, result] : kClasses)
    if (std::abs(ratio - reference) < EPSILON) return result;
  return AspectRatio::RATIO_2_2;
}

}  // namespace game
