/*
 * Sets the flags of the particle look on a newly allocated material, so two calls never share one
 * object.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::MakeParticle(Color baseColor, bool additive) {
  auto material = std::make_shared<Material>(baseColor);
  material->Name = additive ? "ParticleAdditive" : "Particle";
  material->Lit = false;
  material->Transparent = true;
  material->Additive = additive;
  material->SoftDisc = true;
  return material;
}

}  // namespace engine
