/*
 * Keeps the screen size, the dots per inch and at most one resolution request in a single shared
 * state. SetResolution either applies a size at once or stores it for a backend, which collects it
 * with TakeRequestedResolution and answers through ReportSize.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
  int Width = Screen::kDefaultWidth;
  int Height = Screen::kDefaultHeight;
  float Dpi = 0.0f;
  bool BackendApplies = false;
  std::optional<Screen::Resolution> Requested;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return State().Width; }
int Screen::Height() { return State().Height; }
float Screen::Dpi() { return State().Dpi; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  const Resolution asked{std::max(width, 1), std::max(height, 1), fullScreen};
  if (!State().BackendApplies) {
    // Without a backend only the size takes effect; the full-screen choice is dropped.
    ReportSize(asked.Width, asked.Height);
    return;
  }
  State().Requested = asked;
}

void Screen::SetBackendApplies(bool applies) {
  State().BackendApplies = applies;
  // A request left here would otherwise be handed out when a backend next claims them.
  if (!applies) State().Requested.reset();
}

bool Screen::BackendApplies() { return State().BackendApplies; }

std::optional<Screen::Resolution> Screen::TakeRequestedResolution() {
  std::optional<Resolution> taken = State().Requested;
  State().Requested.reset();
  return taken;
}

void Screen::ReportSize(int width, int height) {
  State().Width = std::max(width, 1);
  State().Height = std::max(height, 1);
}

void Screen::ReportDpi(float dpi) { State().Dpi = std::max(dpi, 0.0f); }

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
