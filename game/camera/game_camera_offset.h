#pragma once
// GameCameraOffset: keeps the game camera over the middle of the merge row (see
// MergeRowCameraOffset).

#include "game/camera/merge_row_camera_offset.h"

namespace game {

class GameCameraOffset final : public MergeRowCameraOffset {};

}  // namespace game
