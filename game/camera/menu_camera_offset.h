#pragma once
// MenuCameraOffset: keeps the start menu's camera over the middle of the merge row (see
// MergeRowCameraOffset).

#include "game/camera/merge_row_camera_offset.h"

namespace game {

class MenuCameraOffset final : public MergeRowCameraOffset {};

}  // namespace game
