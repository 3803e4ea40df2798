/*
 * Keeps one render target per texture id; drawing through Ensure and sampling through ColorTexture
 * both renew its stamp against the clock that BeginFrame advances.
 */
#include "engine/backend/sdl/gl_texture_targets.h"

namespace engine {

void GlTextureTargets::BeginFrame() {
  ++frame_;
  // Sweeping every 120 frames means an idle target goes 601 to 720 frames after its last use.
  if (frame_ % 120 != 0) return;
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (frame_ - it->second.LastUsedFrame > kMaxIdleFrames) it = targets_.erase(it);
    else ++it;
  }
}

GlRenderTarget* GlTextureTargets::Ensure(const Texture& texture, std::string& error) {
  Entry& entry = targets_[texture.Id()];
  if (!entry.Target) entry.Target = std::make_unique<GlRenderTarget>(ColorStorage::Texture);
  entry.LastUsedFrame = frame_;
  if (!entry.Target->Ensure(texture.Width(), texture.Height(), kSamples, error)) {
    // Dropping the entry makes ColorTexture return 0 afterwards.
    targets_.erase(texture.Id());
    return nullptr;
  }
  return entry.Target.get();
}

GLuint GlTextureTargets::ColorTexture(const Texture& texture) {
  const auto it = targets_.find(texture.Id());
  if (it == targets_.end()) return 0;
  it->second.LastUsedFrame = frame_;
  return it->second.Target->ColorTexture();
}

}  // namespace engine
