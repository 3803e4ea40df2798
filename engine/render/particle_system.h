#pragma once
// ParticleSystem: sparks, puffs and confetti. Particles are simulated here on the CPU every
// LateUpdate (after the game has moved things this frame) in game or unscaled time, and the
// renderer draws them as instanced camera-facing quads or as small meshes.
//
// A system plays for Duration seconds, emitting RateOverTime particles per second plus its
// Bursts; a looping one starts over, a one-shot stops emitting and is done once its last
// particle has died. Play, Stop and Clear reach the systems on child objects too unless told
// not to. Each system draws from its own random sequence (seeded by RandomSeed, or by the
// order systems are made in), so effects never disturb the game's shared random source and a
// replay looks the same.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/gradient.h"

namespace engine {

// A constant, or a random value between two constants picked per particle.
struct MinMaxFloat {
  float Min = 0.f;
  float Max = 0.f;
  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float value) : Min(value), Max(value) {}  // NOLINT: a plain number reads naturally
  constexpr MinMaxFloat(float min, float max) : Min(min), Max(max) {}
};

struct ParticleBurst {
  float Time = 0.f;  // seconds into the system's cycle
  int Count = 10;
  int Cycles = 1;          // repeats of the burst
  float Interval = 0.1f;   // seconds between repeats
};

enum class ParticleShape {
  Point,       // from the origin, along +z
  Sphere,      // from inside the radius, in every direction
  Hemisphere,  // like Sphere, the +z half only
  Cone,        // from a disc of the radius, within Angle of +z
  Box,         // from inside BoxSize, along +z
  Circle,      // from a ring of the radius in the xy plane, outward
};

enum class ParticleSpace {
  Local,  // particles move with the system's transform
  World,  // once emitted, particles stay where the world put them
};

enum class ParticleRenderMode { Billboard, Mesh };

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  glm::vec3 Position{0.f};  // in the simulation space
  glm::vec3 Velocity{0.f};
  glm::vec3 RotationAxis{0.f, 0.f, 1.f};  // mesh particles tumble about it
  float Age = 0.f;
  float Lifetime = 1.f;
  float StartSize = 1.f;
  float Rotation = 0.f;         // degrees
  float AngularVelocity = 0.f;  // degrees per second
  Color StartColor = Color::White;

  float NormalizedAge() const { return Lifetime > 0.f ? Age / Lifetime : 1.f; }
};

class ParticleSystem final : public Component {
 public:
  // [SECTION] main
  float Duration = 1.f;
  bool Looping = true;
  // Plays whenever the object becomes active (from that frame's LateUpdate, so that code that
  // has just added the system can still switch this off or set it up first).
  bool PlayOnAwake = true;
  MinMaxFloat StartLifetime{1.f};
  MinMaxFloat StartSpeed{5.f};
  MinMaxFloat StartSize{0.3f};
  MinMaxFloat StartRotation{0.f};     // degrees
  MinMaxFloat AngularVelocity{0.f};   // degrees per second
  Color StartColor = Color::White;
  // When set, each particle picks its start colour between StartColor and this one.
  std::optional<Color> StartColorMax;
  float GravityModifier = 0.f;  // times 9.81 m/s² downwards (world -y)
  float Drag = 0.f;             // fraction of speed lost per second
  ParticleSpace SimulationSpace = ParticleSpace::Local;
  bool UseUnscaledTime = false;
  int MaxParticles = 1000;
  uint32_t RandomSeed = 0;  // 0: one from the order systems first emit in; read at the first emission

  // [SECTION] emission
  float RateOverTime = 10.f;
  std::vector<ParticleBurst> Bursts;

  // [SECTION] shape
  ParticleShape Shape = ParticleShape::Cone;
  float ShapeRadius = 1.f;
  float ShapeAngle = 25.f;  // cone half-angle, degrees
  glm::vec3 ShapeBoxSize{1.f};

  // [SECTION] over lifetime (time is the particle's age over its lifetime, 0..1)
  std::optional<AnimationCurve> SizeOverLifetime;  // multiplies the start size
  std::optional<Gradient> ColorOverLifetime;       // multiplies the start colour

  // [SECTION] rendering
  ParticleRenderMode RenderMode = ParticleRenderMode::Billboard;
  std::shared_ptr<const Mesh> ParticleMesh;  // for Mesh mode; the cube when unset
  std::shared_ptr<Material> ParticleMaterial;  // a soft round dot when unset

  // [SECTION] control
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not.
  void Emit(int count);
  // The start-colour override the game sets before playing an effect in a team's colour.
  void SetStartColor(Color color);
  // Advances this system alone by the given seconds (LateUpdate calls it with the frame time).
  void Simulate(float deltaSeconds);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  bool IsAlive() const { return IsEmitting() || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float SystemTime() const { return time_; }

  // [SECTION] what the renderer draws
  // World position of a particle, and its size and colour at its current age.
  glm::vec3 WorldPosition(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;
  const std::shared_ptr<Material>& DrawMaterial() const;

  static const std::vector<ParticleSystem*>& All() { return ComponentRegistry<ParticleSystem>::Items(); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class ComponentRegistry<ParticleSystem>;

  template <class F>
  void ForEachSystem(bool withChildren, F&& f);
  void Age(float dt);
  void EmitOverTime(float from, float to);
  void EmitBursts(float from, float to);
  void EmitOne();
  float NextFloat();  // [0, 1)
  float Pick(const MinMaxFloat& range) { return range.Min + (range.Max - range.Min) * NextFloat(); }
  glm::vec3 RandomDirection();

  std::vector<Particle> particles_;
  uint32_t rng_ = 0;
  float time_ = 0.f;
  float emitCarry_ = 0.f;  // fraction of a particle owed by the rate
  bool playing_ = false;
  bool emitting_ = false;
  bool playOnEnablePending_ = false;
  RegistryEntry<ParticleSystem> registryEntry_;
};

}  // namespace engine
