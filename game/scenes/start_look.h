#pragma once
// StartLook: the colours and sizes the start scenes, the loading curtain, the HUD and the
// dialogs share, so that the loading screen, the curtain, the game's first frame and its
// cards read as one continuous picture.

#include "engine/core/color.h"

namespace game {

struct StartLook {
  // A deep night blue behind everything while the game starts; the board's sky is lighter.
  static constexpr engine::Color Backdrop{0.07f, 0.09f, 0.17f, 1.0f};
  static constexpr engine::Color Title{1.0f, 0.80f, 0.26f, 1.0f};
  static constexpr engine::Color BarTrough{0.16f, 0.19f, 0.31f, 1.0f};
  static constexpr engine::Color BarFill{0.35f, 0.78f, 0.98f, 1.0f};
  static constexpr engine::Color Button{0.93f, 0.36f, 0.31f, 1.0f};
  static constexpr engine::Color Hint{0.72f, 0.76f, 0.88f, 1.0f};
  static constexpr float TitleSize = 150.0f;
  static constexpr float TextSize = 56.0f;
  static constexpr int CurtainSortingOrder = 1000;
  static constexpr int DialogSortingOrder = 100;

  // [SECTION] the game's cards (dialogs) and its HUD
  // A card is the night blue of the start, lifted, on a rim of the loading bar's blue.
  static constexpr engine::Color Card{0.11f, 0.14f, 0.26f, 1.0f};
  static constexpr engine::Color CardRim{0.35f, 0.78f, 0.98f, 1.0f};
  static constexpr float CardCorner = 56.0f;
  static constexpr float CardRimWidth = 8.0f;
  static constexpr engine::Color Positive{0.28f, 0.76f, 0.40f, 1.0f};
  static constexpr engine::Color Negative = Button;
  // Round controls over the game and the card's own controls.
  static constexpr engine::Color Control{0.09f, 0.11f, 0.21f, 0.82f};
  static constexpr engine::Color ControlOnCard{0.20f, 0.25f, 0.42f, 1.0f};
  static constexpr engine::Color Coin{1.0f, 0.80f, 0.26f, 1.0f};
  static constexpr engine::Color Rage{0.97f, 0.42f, 0.22f, 1.0f};
  // Text over the board keeps a dark rim, so it reads on light and dark squares alike.
  static constexpr engine::Color TextRim{0.05f, 0.06f, 0.12f, 1.0f};
  static constexpr float TextRimWidth = 5.0f;
  // Behind the start menu: enough to lift the title off the board.
  static constexpr engine::Color MenuVeil{0.0f, 0.0f, 0.0f, 0.35f};
  static constexpr float CardTitleSize = 96.0f;
  static constexpr float CardTextSize = 60.0f;
  static constexpr float CaptionSize = 44.0f;
  static constexpr float HudTextSize = 52.0f;
};

}  // namespace game
