#pragma once
// MergeTemplates: the pooled pieces of the merge obstacle's burst — the "SmallCube" that flies
// into a merge cube — registered in the game pool's folder.

#include "engine/core/templates.h"

namespace game {

class MergeTemplates {
 public:
  MergeTemplates() = delete;

  static void Register(engine::Templates& templates);
};

}  // namespace game
