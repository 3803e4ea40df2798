#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Seeds for systems that name none: distinct per system, the same on every run.
uint32_t NextAutomaticSeed() {
  static uint32_t counter = 0;
  ++counter;
  uint32_t x = counter * 0x9E3779B9u;  // spread neighbouring counters far apart
  x ^= x >> 16;
  return x ? x : 1u;
}

// The systems on an object and on its active children, depth first, in the order
// GetComponentsInChildren lists them, walked in place: an effect played on every hit builds no
// list each time.
template <class F>
void VisitSystemsUnder(const GameObject& object, const ParticleSystem& skip, F& f) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    auto* system = dynamic_cast<ParticleSystem*>(component.get());
    if (system && system != &skip && !system->IsDestroying()) f(*system);
  }
  const Transform& transform = object.GetTransform();
  for (size_t i = 0; i < transform.ChildCount(); ++i) VisitSystemsUnder(transform.GetChild(i).GetGameObject(), skip, f);
}

}  // namespace

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
  f(*this);
  if (withChildren) VisitSystemsUnder(GetGameObject(), *this, f);
}

// [SECTION] control

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    s.playOnEnablePending_ = false;
    if (s.IsEmitting()) return;  // already playing: keeps its cycle
    s.playing_ = true;
    s.emitting_ = true;
    s.time_ = 0.f;
    s.emitCarry_ = 0.f;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
    s.playOnEnablePending_ = false;
    s.playing_ = false;
    s.emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::SetStartColor(Color color) {
  StartColor = color;
  StartColorMax.reset();
}

// [SECTION] simulation

void ParticleSystem::Simulate(float deltaSeconds) {
  if (!playing_ && particles_.empty()) return;
  const float dt = std::max(deltaSeconds, 0.f);
  Age(dt);
  if (IsEmitting() && dt > 0.f) {
    float from = time_;
    float to = time_ + dt;
    // A long frame may run past the end of a cycle (or several short ones): emit what each
    // part of the frame owes, cycle by cycle.
    for (int guard = 0; guard < 64; ++guard) {
      const float end = std::min(to, Duration);
      EmitBursts(from, end);
      EmitOverTime(from, end);
      if (to < Duration) {
        time_ = to;
        break;
      }
      if (!Looping || Duration <= 0.f) {
        time_ = std::max(Duration, 0.f);
        emitting_ = false;
        break;
      }
      to -= Duration;
      from = 0.f;
      time_ = to;
    }
  }
  // A one-shot system is done once it has stopped emitting and its particles are gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(float dt) {
  glm::vec3 gravity(0.f, -kGravity * GravityModifier, 0.f);
  if (SimulationSpace == ParticleSpace::Local) gravity = glm::inverse(GetTransform().Rotation()) * gravity;
  const float keep = std::max(0.f, 1.f - Drag * dt);
  for (Particle& p : particles_) {
    p.Age += dt;
    p.Velocity = (p.Velocity + gravity * dt) * keep;
    p.Position += p.Velocity * dt;
    p.Rotation += p.AngularVelocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });
}

void ParticleSystem::EmitOverTime(float from, float to) {
  if (RateOverTime <= 0.f || to <= from) return;
  emitCarry_ += RateOverTime * (to - from);
  const auto count = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(count);
  Emit(count);
}

void ParticleSystem::EmitBursts(float from, float to) {
  // Each burst fires in the step whose window [from, to) holds its time, so once per cycle.
  for (const ParticleBurst& b : Bursts)
    for (int c = 0; c < std::max(b.Cycles, 1); ++c) {
      const float at = b.Time + static_cast<float>(c) * b.Interval;
      if (at >= from && at < to) Emit(b.Count);
    }
}

glm::vec3 ParticleSystem::RandomDirection() {
  const float z = NextFloat() * 2.f - 1.f;
  const float phi = NextFloat() * glm::two_pi<float>();
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

void ParticleSystem::EmitOne() {
  if (particles_.size() >= static_cast<size_t>(std::max(MaxParticles, 0))) return;
  glm::vec3 position(0.f);
  glm::vec3 direction(0.f, 0.f, 1.f);
  switch (Shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere:
      direction = RandomDirection();
      if (Shape == ParticleShape::Hemisphere) direction.z = std::fabs(direction.z);
      position = direction * ShapeRadius * std::cbrt(NextFloat());
      break;
    case ParticleShape::Cone: {
      // Particles from the rim of the disc lean out by the full angle, those from the centre
      // go straight: the spray of a nozzle.
      const float a = NextFloat() * glm::two_pi<float>();
      const float spread = std::sqrt(NextFloat());
      position = glm::vec3(std::cos(a), std::sin(a), 0.f) * ShapeRadius * spread;
      const float tilt = glm::radians(ShapeAngle) * spread;
      direction = {std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)};
      break;
    }
    case ParticleShape::Box:
      position = (glm::vec3(NextFloat(), NextFloat(), NextFloat()) - 0.5f) * ShapeBoxSize;
      break;
    case ParticleShape::Circle: {
      const float a = NextFloat() * glm::two_pi<float>();
      direction = {std::cos(a), std::sin(a), 0.f};
      position = direction * ShapeRadius * std::sqrt(NextFloat());
      break;
    }
  }
  Particle p;
  p.Lifetime = std::max(Pick(StartLifetime), 1e-3f);
  p.StartSize = Pick(StartSize);
  p.Rotation = Pick(StartRotation);
  p.AngularVelocity = Pick(AngularVelocity);
  p.StartColor = StartColorMax ? Color::Lerp(StartColor, *StartColorMax, NextFloat()) : StartColor;
  p.RotationAxis = RandomDirection();
  const float speed = Pick(StartSpeed);
  if (SimulationSpace == ParticleSpace::World) {
    p.Position = GetTransform().TransformPoint(position);
    p.Velocity = GetTransform().Rotation() * direction * speed;
  } else {
    p.Position = position;
    p.Velocity = direction * speed;
  }
  particles_.push_back(p);
}

float ParticleSystem::NextFloat() {
  if (rng_ == 0) rng_ = RandomSeed ? RandomSeed : NextAutomaticSeed();
  // xorshift32: small, fast, and enough for where a spark flies.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.f / 16777216.f);
}

// [SECTION] drawing

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return SimulationSpace == ParticleSpace::Local ? GetTransform().TransformPoint(p.Position) : p.Position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  return p.StartSize * (SizeOverLifetime ? SizeOverLifetime->Evaluate(p.NormalizedAge()) : 1.f);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  return ColorOverLifetime ? p.StartColor * ColorOverLifetime->Evaluate(p.NormalizedAge()) : p.StartColor;
}

const std::shared_ptr<Material>& ParticleSystem::DrawMaterial() const {
  static const std::shared_ptr<Material> fallback = Material::MakeParticle();
  return ParticleMaterial ? ParticleMaterial : fallback;
}

// [SECTION] lifecycle

void ParticleSystem::OnEnable() {
  registryEntry_.Join(this);
  playOnEnablePending_ = true;
}

void ParticleSystem::OnDisable() {
  // An effect switched off with its object vanishes; it does not linger when reactivated.
  playing_ = false;
  emitting_ = false;
  playOnEnablePending_ = false;
  particles_.clear();
  registryEntry_.Leave();
}

void ParticleSystem::LateUpdate() {
  if (playOnEnablePending_ && PlayOnAwake) Play(false);
  playOnEnablePending_ = false;
  const Clock& clock = GetGameObject().GetWorld().GetClock();
  Simulate(static_cast<float>(UseUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()));
}

}  // namespace engine
