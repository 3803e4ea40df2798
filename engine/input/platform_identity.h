#pragma once
// PlatformKind: which family of device the game runs on. The input code picks mouse or touch
// reading from it and the haptics ask for Android; a test or a bot may pretend to be a phone.

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

enum class PlatformKind { Desktop, Android, Apple, Other };

// What this build runs on. Linux, Windows and macOS all count as Desktop: they are played
// with a mouse. Apple means an iPhone or iPad.
constexpr PlatformKind BuildPlatform() {
#if defined(__ANDROID__)
  return PlatformKind::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return PlatformKind::Apple;
#else
  return PlatformKind::Desktop;
#endif
}

}  // namespace engine
