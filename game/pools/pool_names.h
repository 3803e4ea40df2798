#pragma once
// PoolNames: the template names the game spawns from its pools. Each names a template of the
// pool's resource folder (registered in game/scenes/pool_templates.cpp) that carries its pooled
// behaviour.

namespace game::PoolNames {

// [SECTION] GamePool
inline constexpr const char* Unit = "Unit";
inline constexpr const char* Splat = "Splat";
inline constexpr const char* CoinPopup = "CoinPopup";
inline constexpr const char* FracturedCube = "FracturedCube";
inline constexpr const char* WoodenBoxFractured = "WoodenBoxFractured";
inline constexpr const char* BombExplosion = "BombExplosion";
inline constexpr const char* FireTrail = "FireTrail";
inline constexpr const char* SingleBombExplosion = "SingleBombExplosion";
inline constexpr const char* GoldCoinBlast = "GoldCoinBlast";
inline constexpr const char* Confetti = "Confetti";
inline constexpr const char* GoldenCubePoolable = "GoldenCubePoolable";
inline constexpr const char* EnemyUnit = "EnemyUnit";
inline constexpr const char* SmallCube = "SmallCube";
inline constexpr const char* MergePS = "MergePS";

// [SECTION] MenuPool
inline constexpr const char* UICoinsAnimation = "UICoinsAnimation";

}  // namespace game::PoolNames
