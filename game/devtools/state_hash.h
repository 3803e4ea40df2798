#pragma once
// StateHash: a fingerprint of the game's state as a replay compares it: the level, the coins
// (the saved balance and the level's earnings), the units alive, every board slot (its player
// cube's value, its obstacle and the obstacle's count) and every enemy cube (its kind, its slot,
// its lives). Only whole numbers and names go in, in a canonical order (slots and cubes sorted
// by place), so the hash is the same on every run and machine that plays the same game, and
// nothing that only shows the state (cameras, tweens, particles, the HUD) moves it.
//
// The hash is FNV-1a 64 over the snapshot's bytes, each number little-endian at its full width.

#include <cstdint>
#include <string>
#include <vector>

#include "game/devtools/fnv1a64.h"

namespace game {

struct GameStateSnapshot {
  struct SlotState {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t CubeValue = -1;    // -1: no player cube
    int32_t Obstacle = 0;      // 0 none, 1 stone, 2 box, 3 plus cube, 4 multiplier
    int32_t ObstacleCount = 0;  // a box's hits left, a multiplier's factor
    bool EnemyHere = false;
    auto operator<=>(const SlotState&) const = default;
  };
  struct EnemyState {
    int32_t X = -1;  // its slot; -1 while it has none
    int32_t Y = -1;
    std::string Kind;  // the object's name, which is its template's
    int32_t Life = 0;
    int32_t MaxLife = 0;
    auto operator<=>(const EnemyState&) const = default;
  };

  int32_t Level = 0;
  int64_t CoinsSaved = 0;
  int64_t CoinsThisLevel = 0;
  int32_t Units = 0;
  std::vector<int32_t> MergeValues;  // by column; -1 where a column has none
  std::vector<SlotState> Slots;
  std::vector<EnemyState> Enemies;
};

class StateHash {
 public:
  // What the running game scene holds now; outside it, the level and the coins only.
  static GameStateSnapshot Capture();
  static uint64_t Of(const GameStateSnapshot& snapshot);
  static uint64_t Now() { return Of(Capture()); }
};
}  // namespace game
