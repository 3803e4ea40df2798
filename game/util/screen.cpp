/*
 * Forwards the game's size queries and size reports to engine::Screen and keeps no size of its
 * own, so both classes answer with the same numbers.
 */
#include "game/util/screen.h"

#include "engine/core/screen.h"

namespace game {

static_assert(Screen::kDefaultWidth == engine::Screen::kDefaultWidth &&
                  Screen::kDefaultHeight == engine::Screen::kDefaultHeight,
              "the cameras and the screen start at the same size");

int Screen::Width() { return engine::Screen::Width(); }
int Screen::Height() { return engine::Screen::Height(); }
void Screen::SetSize(int width, int height) { engine::Screen::ReportSize(width, height); }

}  // namespace game
