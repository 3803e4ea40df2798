#pragma once
// Material: how a surface looks — base colour, an optional texture, lit or unlit, opaque or
// transparent. Shared between renderers (std::shared_ptr<Material>): changing one changes all
// of them, which is what a shared material is for. A single renderer changes its own colour
// through its property block ("_BaseColor") instead, so that all renderers of one material
// still draw as one instanced batch.

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(Color baseColor) : BaseColor(baseColor) {}

  static std::shared_ptr<Material> Make(Color baseColor) { return std::make_shared<Material>(baseColor); }
  // Unlit, transparent, drawn as a soft round dot: the usual particle look.
  static std::shared_ptr<Material> MakeParticle(Color baseColor = Color::White, bool additive = false);

  std::string Name;
  // The colour renderers draw with unless their property block overrides "_BaseColor".
  // Colours are authored as display colours (sRGB); lighting happens in linear space.
  Color BaseColor = Color::White;
  std::shared_ptr<const Texture> MainTexture;
  bool Lit = true;
  // Blended over what is behind it and drawn after every opaque object, back to front.
  bool Transparent = false;
  // With Transparent: light adds up (sparks, glows) instead of covering.
  bool Additive = false;
  // Alpha falls off from the centre of the uv square to its rim: a soft round dot with no
  // texture (particles). Multiplies the texture's alpha when there is one.
  bool SoftDisc = false;
  // Highlight strength and tightness of the lit shading; small values keep the look soft.
  float Specular = 0.22f;
  float Smoothness = 0.55f;  // 0..1
};

}  // namespace engine
