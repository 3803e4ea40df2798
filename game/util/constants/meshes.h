#pragma once
// Meshes: the mesh group of the Const asset. It has no members yet; the content file keeps
// an empty "meshes" object for it so that a field put there is reported, not lost.

namespace game::constants {

struct Meshes {};

}  // namespace game::constants
