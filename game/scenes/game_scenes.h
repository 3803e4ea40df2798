#pragma once
// The game's scenes, registered with the engine by name: the first scene (resolution step),
// "Korvex_SecondScene" (loading) and "Korvex_MainScene" (the game). The game starts on the
// first one and each opens the next.

#include <cstdint>
#include <optional>

#include "engine/runtime/runtime.h"
#include "game/scenes/first_scene.h"
#include "game/scenes/loading_scene.h"
#include "game/scenes/main_scene.h"

namespace game {

// Reads the authored content, the scenes' data and the maker's links (throws ContentError
// when a file cannot be used), then registers the three scenes. With a run seed the generated
// levels reseed the random source from it rather than from the clock, so the run repeats.
void RegisterGameScenes(engine::Runtime& runtime, std::optional<uint32_t> runSeed = std::nullopt);

}  // namespace game
