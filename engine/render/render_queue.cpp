/*
 * Turns what one camera sees into a flat instance array plus batches that index ranges of it.
 * Build first copies the camera and light state, because the detail choice, depths and shadows are
 * worked out from those copies, then resets the lists left by the previous call. Renderers and
 * particles both pass through AddSurface, which files opaque instances by mesh and material and
 * transparent ones with a depth; shadows gather in two lists of their own. The flushes then append
 * everything in draw order. Batches hold borrowed mesh and material pointers, so the owners must
 * outlive their use.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

// How far a contact shadow reaches past the object's footprint: wide enough for a soft edge.
constexpr float kRoundShadowSpread = 1.55f;
constexpr float kSquareShadowSpread = 1.5f;
// Lifts shadows off the ground they lie on so that they win the depth test against it.
constexpr float kShadowLift = 0.004f;

}  // namespace

void RenderQueue::Build(const Camera& camera) {
  const Transform& ct = camera.GetTransform();
  view_.View = camera.ViewMatrix();
  view_.Projection = camera.ProjectionMatrix();
  view_.ViewProjection = view_.Projection * view_.View;
  view_.Position = ct.Position();
  // Must be unit length: AddSurface and ChooseDetail take dot products with it as distances in
  // world units.
  view_.Forward = glm::normalize(ct.Forward());
  view_.ClearFlags = camera.ClearFlags;
  view_.ClearColor = camera.ClearColor;
  view_.UseBackgroundGradient = camera.UseBackgroundGradient;
  view_.BackgroundBottomColor = camera.BackgroundBottomColor;
  view_.PixelWidth = camera.PixelWidth();
  view_.PixelHeight = camera.PixelHeight();
  view_.CullingMask = camera.CullingMask;
  view_.ToTexture = camera.DrawsToTexture();
  lighting_ = Light::Current();
  orthographic_ = camera.Projection == CameraProjection::Orthographic;
  const float pixelHeight = static_cast<float>(camera.PixelHeight());
  // OrthographicSize acts as half the view's height, so size 5 on 1080 pixels gives 1080 / 10 =
  // 108. A 60 degree field of view gives 1080 / (2 * 0.577), about 935. The floor keeps a zero
  // size from dividing by zero.
  pixelsPerUnit_ = orthographic_ ? pixelHeight / (2.f * std::max(camera.OrthographicSize, 1e-4f))
                                 : pixelHeight / (2.f * std::tan(glm::radians(camera.FieldOfView) * 0.5f));

  batches_.clear();
  instances_.clear();
  // Groups keep their allocated capacity. Only those in use can hold items, so this has to run
  // before opaqueUsed_ drops to zero.
  for (size_t i = 0; i < opaqueUsed_; ++i) opaque_[i].Items.clear();
  opaqueUsed_ = 0;
  lastGroup_ = 0;
  roundShadows_.clear();
  squareShadows_.clear();
  transparent_.clear();

  for (const MeshRenderer* r : MeshRenderer::All()) AddRenderer(*r, camera);
  for (const ParticleSystem* s : ParticleSystem::All()) AddParticles(*s, camera);

  for (size_t i = 0; i < opaqueUsed_; ++i)
    FlushInstances(BatchKind::Surface, opaque_[i].MeshData, opaque_[i].MaterialData, opaque_[i].Items);
  const Mesh* quad = Mesh::Quad().get();
  FlushInstances(BatchKind::ContactShadowRound, quad, nullptr, roundShadows_);
  FlushInstances(BatchKind::ContactShadowSquare, quad, nullptr, squareShadows_);
  FlushTransparent();
}

RenderQueue::Group& RenderQueue::GroupFor(const Mesh* mesh, const Material* material) {
  // Neighbouring renderers usually share a batch (they were made together), so try the last one.
  if (lastGroup_ < opaqueUsed_ && opaque_[lastGroup_].MeshData == mesh && opaque_[lastGroup_].MaterialData == material)
    return opaque_[lastGroup_];
  for (size_t i = 0; i < opaqueUsed_; ++i)
    if (opaque_[i].MeshData == mesh && opaque_[i].MaterialData == material) {
      lastGroup_ = i;
      return opaque_[i];
    }
  // Slots past opaqueUsed_ are left from earlier builds with empty Items, so the vector grows only
  // when they run out. Growth may move the groups, so a returned reference must not be kept across
  // another call.
  if (opaqueUsed_ == opaque_.size()) opaque_.emplace_back();
  Group& g = opaque_[opaqueUsed_];
  g.MeshData = mesh;
  g.MaterialData = material;
  lastGroup_ = opaqueUsed_++;
  return g;
}

void RenderQueue::AddSurface(const Mesh* mesh, const Material* material, const glm::mat4& model, const Color& color) {
  if (!material->Transparent) {
    GroupFor(mesh, material).Items.push_back({model, color.ToVec4()});
    return;
  }
  // Depth runs along the view axis to the model's origin, not in a straight line to the eye, so
  // instances in a plane parallel to the screen tie.
  const float depth = glm::dot(glm::vec3(model[3]) - view_.Position, view_.Forward);
  transparent_.push_back({depth, mesh, material, {model, color.ToVec4()}});
}

void RenderQueue::AddRenderer(const MeshRenderer& renderer, const Camera& camera) {
  const Mesh* mesh = renderer.GetMesh().get();
  const Material* material = renderer.GetMaterial().get();
  if (!mesh || !material || mesh->Indices().empty()) return;
  if (!camera.SeesLayer(renderer.GetGameObject().Layer())) return;
  const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
  // Only the drawn surface may switch to the low-detail mesh; the shadow is shaped from the full
  // one, whose address AddContactShadow compares with the cube's.
  AddSurface(ChooseDetail(*mesh, model), material, model, renderer.DrawColor());
  if (renderer.CastShadows && lighting_.ShadowStrength > 0.f) AddContactShadow(*mesh, model);
}

const Mesh* RenderQueue::ChooseDetail(const Mesh& mesh, const glm::mat4& model) const {
  if (!mesh.LowDetail()) return &mesh;
  // The y column's length is the y scale, so this is the scaled height along the mesh's own axis.
  // At 935 pixels per unit, a mesh 2 units tall and 20 away covers 93.5 pixels.
  const float height = glm::length(glm::vec3(model[1])) * mesh.LocalBounds().Extents.y * 2.f;
  float pixels = height * pixelsPerUnit_;
  if (!orthographic_) {
    const float distance = glm::dot(glm::vec3(model[3]) - view_.Position, view_.Forward);
    if (distance <= 0.f) return &mesh;  // behind the camera: not drawn anyway
    pixels /= distance;
  }
  return pixels < mesh.LowDetailBelowPixels() ? mesh.LowDetail().get() : &mesh;
}

void RenderQueue::AddContactShadow(const Mesh& mesh, const glm::mat4& model) {
  const Bounds& b = mesh.LocalBounds();
  const glm::vec3 center(model * glm::vec4(b.Center, 1.f));
  const glm::mat3 m(model);
  // Half-height of the world-axis box around the rotated bounds. A unit cube rolled 45 degrees
  // about z gives 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
  const float extentY = std::fabs(m[0].y) * b.Extents.x + std::fabs(m[1].y) * b.Extents.y + std::fabs(m[2].y) * b.Extents.z;
  const float height = center.y - extentY - lighting_.ShadowPlaneHeight;
  // Both sides contain -extentY, so this tests whether the centre is below the plane; an object
  // sunk less than halfway keeps its shadow.
  if (height < -extentY) return;  // wholly under the ground
  // Full strength at or below ground contact, zero at ShadowFadeHeight. With a fade height of 2
  // and a gap of 1, fade is 0.5, the squared alpha a quarter of ShadowStrength, and spread 1.2.
  const float fade = 1.f - std::max(height, 0.f) / std::max(lighting_.ShadowFadeHeight, 1e-3f);
  if (fade <= 0.f) return;
  // A lifted object's spot drifts a little away from the light and spreads, which is what
  // tells the eye how high it floats.
  const float lift = std::max(height, 0.f);
  const glm::vec2 drift = glm::vec2(lighting_.Direction.x, lighting_.Direction.z) * (0.06f * (lift + extentY));
  const float spread = 1.f + 0.4f * lift / std::max(lighting_.ShadowFadeHeight, 1e-3f);
  const glm::vec3 ground(center.x + drift.x, lighting_.ShadowPlaneHeight + kShadowLift, center.z + drift.y);
  const Color c = lighting_.ShadowColor.WithAlpha(lighting_.ShadowStrength * fade * fade);

  glm::mat4 shadow(1.f);
  // The quad lies in xy facing -z; its x and y go to the ground's axes and its normal up.
  shadow[2] = glm::vec4(0.f, -1.f, 0.f, 0.f);
  shadow[3] = glm::vec4(ground, 1.f);
  // True while the local y axis is within about 26 degrees of vertical, either way up; comparing
  // with the column's length cancels the scale.
  const bool upright = std::fabs(m[1].y) > 0.9f * glm::length(m[1]);
  if (&mesh == Mesh::Cube().get() && upright) {
    // An upright cube: a rounded square turned with the cube.
    glm::vec2 axis(m[0].x, m[0].z);
    // An x axis with no horizontal part, such as one scaled to zero, has no direction to
    // normalize, so world x stands in.
    const float len = glm::length(axis);
    axis = len > 1e-6f ? axis / len : glm::vec2(1.f, 0.f);
    const float sx = glm::length(m[0]) * b.Extents.x * 2.f * kSquareShadowSpread * spread;
    const float sz = glm::length(m[2]) * b.Extents.z * 2.f * kSquareShadowSpread * spread;
    // The second axis is the first turned a quarter turn on the ground. With the downward third
    // column they form a right-handed set, so the quad is not mirrored.
    shadow[0] = glm::vec4(axis.x, 0.f, axis.y, 0.f) * sx;
    shadow[1] = glm::vec4(-axis.y, 0.f, axis.x, 0.f) * sz;
    squareShadows_.push_back({shadow, c.ToVec4()});
    return;
  }
  // The wider of the two world half-widths sizes both axes, keeping the spot circular: a 2 by 1
  // footprint at rest gives 2 * 1.55 = 3.1.
  const float extentX = std::fabs(m[0].x) * b.Extents.x + std::fabs(m[1].x) * b.Extents.y + std::fabs(m[2].x) * b.Extents.z;
  const float extentZ = std::fabs(m[0].z) * b.Extents.x + std::fabs(m[1].z) * b.Extents.y + std::fabs(m[2].z) * b.Extents.z;
  const float size = std::max(extentX, extentZ) * 2.f * kRoundShadowSpread * spread;
  shadow[0] = glm::vec4(size, 0.f, 0.f, 0.f);
  shadow[1] = glm::vec4(0.f, 0.f, size, 0.f);
  roundShadows_.push_back({shadow, c.ToVec4()});
}

void RenderQueue::AddParticles(const ParticleSystem& system, const Camera& camera) {
  if (system.Particles().empty() || !camera.SeesLayer(system.GetGameObject().Layer())) return;
  const Material* material = system.DrawMaterial().get();
  const bool billboard = system.RenderMode == ParticleRenderMode::Billboard;
  const Mesh* mesh = billboard ? Mesh::Quad().get() : (system.ParticleMesh ? system.ParticleMesh : Mesh::Cube()).get();
  // World-space particles are already in world coordinates, hence the identity. Only positions go
  // through this matrix; size and orientation do not pick up the system's scale or rotation.
  const glm::mat4 toWorld =
      system.SimulationSpace == ParticleSpace::Local ? system.GetTransform().LocalToWorldMatrix() : glm::mat4(1.f);
  const glm::mat3 cameraAxes = glm::mat3_cast(camera.GetTransform().Rotation());
  const Color tint = material->BaseColor;
  for (const Particle& p : system.Particles()) {
    const glm::vec3 position(toWorld * glm::vec4(p.Position, 1.f));
    const float size = system.CurrentSize(p);
    glm::mat4 model(1.f);
    if (billboard) {
      // Facing the camera: the quad's axes are the camera's, turned about its view axis.
      const float a = glm::radians(p.Rotation);
      // Size is folded into the axes here. At 90 degrees cs is 0 and sn is size, so the quad's x
      // points along the camera's y and its y along the camera's negative x.
      const float cs = std::cos(a) * size, sn = std::sin(a) * size;
      model[0] = glm::vec4(cameraAxes[0] * cs + cameraAxes[1] * sn, 0.f);
      model[1] = glm::vec4(cameraAxes[1] * cs - cameraAxes[0] * sn, 0.f);
      model[2] = glm::vec4(cameraAxes[2] * size, 0.f);
    } else {
      // This replaces the whole matrix, which is why the position column is written after the
      // branch. angleAxis expects RotationAxis to have unit length.
      model = glm::mat4_cast(glm::angleAxis(glm::radians(p.Rotation), p.RotationAxis));
      model[0] *= size;
      model[1] *= size;
      model[2] *= size;
    }
    model[3] = glm::vec4(position, 1.f);
    AddSurface(mesh, material, model, system.CurrentColor(p) * tint);
  }
}

void RenderQueue::FlushInstances(BatchKind kind, const Mesh* mesh, const Material* material,
                                 const std::vector<InstanceData>& items) {
  if (items.empty()) return;
  // FirstInstance is the array's size before the insert: with 12 instances stored, 5 new items
  // become the range starting at 12.
  batches_.push_back({kind, mesh, material, static_cast<uint32_t>(instances_.size()), static_cast<uint32_t>(items.size())});
  instances_.insert(instances_.end(), items.begin(), items.end());
}

void RenderQueue::FlushTransparent() {
  // Far to near, so that each layer blends over what lies behind it; stable, so that equal
  // depths keep the order they were made in and the picture does not flicker.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const TransparentItem& a, const TransparentItem& b) { return a.Depth > b.Depth; });
  for (const TransparentItem& t : transparent_) {
    // Fetched anew each time round, since push_back may move the batches. Only the last batch can
    // grow, as joining an earlier one would break the depth order: A A B A becomes three draws of
    // 2, 1 and 1.
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    const bool extends = last && last->Kind == BatchKind::Surface && last->MeshData == t.MeshData &&
                         last->MaterialData == t.MaterialData && last->MaterialData->Transparent &&
                         last->FirstInstance + last->InstanceCount == instances_.size();
    if (extends)
      ++last->InstanceCount;
    else
      batches_.push_back({BatchKind::Surface, t.MeshData, t.MaterialData, static_cast<uint32_t>(instances_.size()), 1});
    // Appended last because a new batch takes the current size as its first index.
    instances_.push_back(t.Instance);
  }
}

}  // namespace engine
