#pragma once
// LevelStart: what every way of starting the loaded level does, the start menu's button and
// `korvex --start` alike: on a bonus level the bonus banner pops up, then GameStarted lets the
// cube offer, the HUD and the analytics begin. The menu changes its cameras and panels around
// this; the banner must come first, so that it is already growing on the first frame of play.

namespace game {

class LevelStart {
 public:
  LevelStart() = delete;

  static void StartGame();
};

}  // namespace game
