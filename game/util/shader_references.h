#pragma once
// ShaderReferences: a scene component that only keeps materials and shaders loaded for as long
// as its scene lives, so that what the scene may switch to mid-play is never dropped between
// two of its users.
//
// Our engine has no shader asset to hold: the renderer compiles its few shader programs once,
// when it starts, and each material picks among them by its flags (lit, transparent, additive,
// soft disc). What stands for a shader in the content is a material carrying those flags (the
// Const asset's FixedValues.uiParticlesAdditive), so `shaders` holds such materials.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class ShaderReferences final : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<std::shared_ptr<engine::Material>> shaders;
};

}  // namespace game
