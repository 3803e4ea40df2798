#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
uint32_t LayerBit(int layer) { return ValidLayer(layer) ? 1u << layer : 0u; }

float LargestSide(const Bounds& b) { return 2.f * std::max({b.Extents.x, b.Extents.y, b.Extents.z}); }

// The box around a shape where it stands and where it stood before moving by motion: the
// centre halfway back, the extents grown by half the motion on each axis.
glm::vec3 SweptCenter(const WorldShape& shape, glm::vec3 motion) { return shape.Center - 0.5f * motion; }
glm::vec3 SweptExtents(const WorldShape& shape, glm::vec3 motion) { return shape.Extents + 0.5f * glm::abs(motion); }

// Thousands of colliders live in thousands of separate heap blocks, and reading each one's
// object and then its transform is a chain of cache misses. Three stages, a few colliders
// apart, overlap those waits: the collider itself, then its object (whose address the
// collider, already fetched, holds), then its transform (likewise from the object). Each
// stage asks for every cache line the object lies on: the fields the step reads are spread
// over all of them.
void FetchLines(const void* object, size_t size) {
#if defined(__GNUC__)
  constexpr uintptr_t kLine = 64;
  const auto start = reinterpret_cast<uintptr_t>(object);
  for (uintptr_t line = start & ~(kLine - 1); line < start + size; line += kLine)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
#else
  (void)object;
  (void)size;
#endif
}

void Prefetch(const std::vector<Collider*>& colliders, size_t i) {
  constexpr size_t kAhead = 4;
  constexpr size_t kColliderSize = std::max(sizeof(BoxCollider), sizeof(SphereCollider));
  const size_t n = colliders.size();
  if (i + 3 * kAhead < n) FetchLines(colliders[i + 3 * kAhead], kColliderSize);
  if (i + 2 * kAhead < n) FetchLines(&colliders[i + 2 * kAhead]->GetGameObject(), sizeof(GameObject));
  if (i + kAhead < n) FetchLines(&colliders[i + kAhead]->GetGameObject().GetTransform(), sizeof(Transform));
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  layerMasks_.fill(LayerMask::All);
  colliders_.reserve(256);
  bodies_.reserve(256);
  newContacts_.reserve(64);
}

// Whatever is still registered (a world torn down before its objects) must not call back.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Component& component) {
  return component.GetGameObject().GetWorld().GetContext().Find<PhysicsWorld>();
}

// [SECTION] settings

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  auto set = [&](int a, int b) {
    if (collide) layerMasks_[static_cast<size_t>(a)] |= LayerBit(b);
    else layerMasks_[static_cast<size_t>(a)] &= ~LayerBit(b);
  };
  set(layerA, layerB);
  set(layerB, layerA);
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (layerMasks_[static_cast<size_t>(layerA)] & LayerBit(layerB)) != 0;
}

// [SECTION] registration

void PhysicsWorld::Register(Collider& c) {
  assert(!c.world_ && "collider registered twice");
  c.world_ = this;
  c.denseIndex_ = static_cast<uint32_t>(colliders_.size());
  c.registration_ = nextRegistration_++;
  if (nextRegistration_ == 0) nextRegistration_ = 1;
  c.hasPrevious_ = false;
  c.bodyResolved_ = false;
  colliders_.push_back(&c);
  step_.emplace_back().Registration = c.registration_;
  memo_.emplace_back();
  sources_.emplace_back();
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  Carry(c, nullptr);
  // The grid names colliders by index: moving a static one into the gap stales it too.
  if (step_[c.denseIndex_].Gridded || step_.back().Gridded) staticGridStale_ = true;
  Collider* last = colliders_.back();
  colliders_[c.denseIndex_] = last;
  step_[c.denseIndex_] = step_.back();
  memo_[c.denseIndex_] = memo_.back();
  sources_[c.denseIndex_] = sources_.back();
  last->denseIndex_ = c.denseIndex_;
  colliders_.pop_back();
  step_.pop_back();
  memo_.pop_back();
  sources_.pop_back();
  c.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& b) {
  assert(!b.world_ && "body registered twice");
  b.world_ = this;
  b.denseIndex_ = bodies_.size();
  bodies_.push_back(&b);
  ForgetBodiesUnder(b.GetTransform());
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.world_ != this) return;
  // Every collider it carried looks for its body again (perhaps one further up).
  for (Collider* c : b.carried_) {
    c->body_ = nullptr;
    c->bodyResolved_ = false;
  }
  b.carried_.clear();
  Rigidbody* last = bodies_.back();
  bodies_[b.denseIndex_] = last;
  last->denseIndex_ = b.denseIndex_;
  bodies_.pop_back();
  b.world_ = nullptr;
}

// A new body can only become the body of colliders at or below it.
void PhysicsWorld::ForgetBodiesUnder(Transform& root) {
  for (const auto& component : root.GetGameObject().Components())
    if (auto* c = dynamic_cast<Collider*>(component.get())) c->bodyResolved_ = false;
  for (size_t i = 0; i < root.ChildCount(); ++i) ForgetBodiesUnder(root.GetChild(i));
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
    if (Rigidbody* b = t->GetGameObject().GetComponent<Rigidbody>(); b && b->world_ == this) return b;
  return nullptr;
}

void PhysicsWorld::Carry(Collider& c, Rigidbody* body) {
  if (c.body_ == body) return;
  if (c.body_) std::erase(c.body_->carried_, &c);
  c.body_ = body;
  if (body) body->carried_.push_back(&c);
}

// [SECTION] step

void PhysicsWorld::Step(float deltaTime) {
  stats_ = {};
  Integrate(deltaTime);
  UpdateShapes();
  if (staticGridStale_) BuildStaticGrid();
  ResolveSolids();
  FindContacts();
  RaiseContacts();
}

void PhysicsWorld::Integrate(float dt) {
  const size_t count = bodies_.size();
  for (size_t i = 0; i < count; ++i) {
#if defined(__GNUC__)
    // Bodies are scattered over the heap: ask for the ones a few places on while this one runs.
    if (i + 8 < count) __builtin_prefetch(&bodies_[i + 8]->IsKinematic);
#endif
    Rigidbody* b = bodies_[i];
    if (b->IsKinematic || !(dt > 0.f) || b->IsDestroying()) {
      // Forces last one step; on a kinematic or paused body they are simply dropped. A marching
      // unit has none, and is left as it is.
      if (b->stepState_) {
        b->acceleration_ = b->angularAcceleration_ = b->stepDisplacement_ = glm::vec3(0.f);
        b->stepState_ = false;
        ++stats_.BodiesIntegrated;
      }
      continue;
    }
    ++stats_.BodiesIntegrated;
    b->stepState_ = true;  // its step displacement
    b->Velocity += (b->UseGravity ? gravity_ : glm::vec3(0.f)) * dt + b->acceleration_ * dt;
    b->Velocity *= std::max(0.f, 1.f - b->Drag * dt);
    Transform& t = b->GetTransform();
    b->stepDisplacement_ = b->Velocity * dt;
    t.SetPosition(t.Position() + b->stepDisplacement_);

    b->AngularVelocity += b->angularAcceleration_ * dt;
    b->AngularVelocity *= std::max(0.f, 1.f - b->AngularDrag * dt);
    float spin = glm::length(b->AngularVelocity);
    const float maxSpin = std::max(b->MaxAngularVelocity, 0.f);
    if (spin > maxSpin) {
      b->AngularVelocity *= maxSpin / spin;
      spin = maxSpin;
    }
    if (spin * dt > 0.f) t.SetRotation(glm::angleAxis(spin * dt, b->AngularVelocity / spin) * t.Rotation());
    b->acceleration_ = b->angularAcceleration_ = glm::vec3(0.f);
  }
}

// The one pass over the colliders' own objects; everything after reads step_.
void PhysicsWorld::UpdateShapes() {
  bodyColliders_.clear();
  solidKinematic_.clear();
  movers_.clear();
  const uint32_t count = static_cast<uint32_t>(colliders_.size());
  for (uint32_t i = 0; i < count; ++i) {
    Prefetch(colliders_, i);
    Collider& c = *colliders_[i];
    StepCollider& s = step_[i];
    s.Live = !c.IsDestroying();
    if (!s.Live) {
      // Gone at the end of the frame: it touches nothing more.
      if (s.Gridded) staticGridStale_ = true;
      continue;
    }
    const Transform& t = c.GetGameObject().GetTransform();
    const Transform* parent = t.Parent();
    if (!c.bodyResolved_ || c.bodyResolvedUnder_ != parent) {
      Carry(c, FindBody(c));
      c.bodyResolved_ = true;
      c.bodyResolvedUnder_ = parent;
    }
    s.Body = c.body_;
    ShapeSource& source = sources_[i];
    glm::vec3 previous = s.Shape.Center;  // where the last step left it
    if (!PoseHolds(source, t) || !FieldsHeld(c, source.Fields)) {
      // Each kind written in place here: through a shared call the shape would come back as a
      // copy, and this is the one thing every moving collider does every step.
      if (c.kind_ == WorldShape::Kind::Box) {
        const auto& box = static_cast<const BoxCollider&>(c);
        s.Shape = BoxCollider::WorldBox(t, box.Center, box.Size);
      } else {
        const auto& ball = static_cast<const SphereCollider&>(c);
        s.Shape = SphereCollider::WorldBall(t, ball.Center, ball.Radius);
      }
      KeepShape(source, t, c);
      ++stats_.ShapesDerived;
    }
    if (!c.hasPrevious_) {
      // New here: where it was placed is its start, but a dynamic body's first integration
      // still counts as motion, so a fragment thrown hard in its first frame cannot tunnel.
      previous = s.Shape.Center - (s.Body ? s.Body->stepDisplacement_ : glm::vec3(0.f));
      c.hasPrevious_ = true;
    }
    s.Motion = s.Shape.Center - previous;
    // Values, then fields one by one: a whole box built on the stack and copied over would
    // stall on reading back its own half-written parts.
    const glm::vec3 sweptCenter = SweptCenter(s.Shape, s.Motion);
    const glm::vec3 sweptExtents = SweptExtents(s.Shape, s.Motion);
    const int layer = t.GetGameObject().Layer();
    s.LayerBit = LayerBit(layer);
    s.Mask = ValidLayer(layer) ? layerMasks_[static_cast<size_t>(layer)] : 0u;
    s.Trigger = c.IsTrigger;
    if (!s.Body) {
      // A static volume that stood still and stayed as it was keeps its place in the grid.
      if (!s.Gridded || sweptCenter != s.Swept.Center || sweptExtents != s.Swept.Extents) staticGridStale_ = true;
      s.Swept.Center = sweptCenter;
      s.Swept.Extents = sweptExtents;
      continue;
    }
    s.Swept.Center = sweptCenter;
    s.Swept.Extents = sweptExtents;
    if (s.Gridded) staticGridStale_ = true;  // it has just found a body
    // Only solid colliders ask their body what kind it is: units (triggers) never need to.
    bodyColliders_.push_back(i);
    if (!s.Trigger) {
      if (s.Body->IsKinematic) solidKinematic_.push_back(i);
      else movers_.push_back(i);
    }
  }
}

// The two collider classes are final: their fields are read, and their shapes derived, without
// a virtual call, which per unit per step would cost more than the shape itself.
bool PhysicsWorld::FieldsHeld(const Collider& c, const ShapeFields& kept) {
  if (c.kind_ == WorldShape::Kind::Box) {
    const auto& box = static_cast<const BoxCollider&>(c);
    return box.Center == kept.Center && box.Size == kept.Size;
  }
  const auto& ball = static_cast<const SphereCollider&>(c);
  return ball.Center == kept.Center && ball.Radius == kept.Size.x;
}

bool PhysicsWorld::PoseHolds(const ShapeSource& source, const Transform& t) {
  if (source.Links == 0) return false;
  const Transform* link = &t;
  for (uint8_t k = 0; k < source.Links; ++k, link = link->Parent())
    if (link != source.Pose[k].Of || link->Version() != source.Pose[k].Version) return false;
  // Every link as it was, parents included, so the chain still ends where it did.
  return true;
}

void PhysicsWorld::KeepShape(ShapeSource& source, const Transform& t, const Collider& c) {
  uint8_t links = 0;
  for (const Transform* link = &t; link; link = link->Parent()) {
    if (links == ShapeSource::kPoseDepth) {
      source.Links = 0;  // too deep to remember: derived again every step
      return;
    }
    source.Pose[links].Of = link;
    source.Pose[links].Version = link->Version();
    ++links;
  }
  source.Links = links;
  if (c.kind_ == WorldShape::Kind::Box) {
    const auto& box = static_cast<const BoxCollider&>(c);
    source.Fields.Center = box.Center;
    source.Fields.Size = box.Size;
  } else {
    const auto& ball = static_cast<const SphereCollider&>(c);
    source.Fields.Center = ball.Center;
    source.Fields.Size = glm::vec3(ball.Radius, 0.f, 0.f);
  }
}

// The median side of the statics sizes the cells: a few huge volumes (a drag surface, a lane
// end spanning the board) then sit in the grid's short list instead of coarsening every cell.
void PhysicsWorld::BuildStaticGrid() {
  staticGridStale_ = false;
  ++stats_.StaticGridBuilds;
  staticColliders_.clear();
  for (uint32_t i = 0; i < step_.size(); ++i) {
    StepCollider& s = step_[i];
    s.Gridded = s.Live && !s.Body;
    if (s.Gridded) staticColliders_.push_back(i);
  }
  sizeScratch_.clear();
  for (uint32_t i : staticColliders_) sizeScratch_.push_back(LargestSide(step_[i].Shape.AxisBounds()));
  float cell = 1.f;
  if (!sizeScratch_.empty()) {
    auto mid = sizeScratch_.begin() + static_cast<std::ptrdiff_t>(sizeScratch_.size() / 2);
    std::nth_element(sizeScratch_.begin(), mid, sizeScratch_.end());
    cell = *mid;
  }
  staticGrid_.Begin(cell);
  for (uint32_t i : staticColliders_) staticGrid_.Add(i, step_[i].Swept);
  staticGrid_.Build();
}

// [SECTION] solid response of dynamic bodies

void PhysicsWorld::ResolveSolids() {
  movedBodies_.clear();
  for (uint32_t i : movers_) {
    const StepCollider& s = step_[i];
    auto consider = [&](uint32_t j) {
      const StepCollider& other = step_[j];
      if (other.Trigger || other.Body == s.Body || !(s.Mask & other.LayerBit)) return;
      PushOut(i, j);
    };
    staticGrid_.Query(s.Swept, consider);
    for (uint32_t j : solidKinematic_) consider(j);
  }
  if (!movedBodies_.empty()) RefreshMovedBodies();
}

// Boxes against boxes (a sphere stands in as its box): the mover either started inside the
// solid and leaves by the shortest way, or it crossed a face during the step and goes back to
// that face. Only the crossing axis is corrected, so a fragment landing at an angle slides.
void PhysicsWorld::PushOut(uint32_t moverIndex, uint32_t solidIndex) {
  StepCollider& mover = step_[moverIndex];
  const StepCollider& solid = step_[solidIndex];
  const Bounds a = mover.Shape.AxisBounds();
  const Bounds b = solid.Shape.AxisBounds();
  const glm::vec3 reach = a.Extents + b.Extents;
  const glm::vec3 start = a.Center - (mover.Motion - solid.Motion);

  glm::vec3 normal(0.f);
  glm::vec3 correction(0.f);
  auto entry = SegmentBoxEntry(start, a.Center, b.Center - reach, b.Center + reach);
  if (!entry) return;
  if (entry->Normal != glm::vec3(0.f)) {
    normal = entry->Normal;
    const int axis = normal.x != 0.f ? 0 : (normal.y != 0.f ? 1 : 2);
    const float face = b.Center[axis] + normal[axis] * reach[axis];
    const float depth = (face - a.Center[axis]) * normal[axis];
    if (depth <= 0.f) return;  // resting on the face or already back out
    correction[axis] = normal[axis] * depth;
  } else {
    const glm::vec3 penetration = reach - glm::abs(a.Center - b.Center);
    if (penetration.x <= 0.f || penetration.y <= 0.f || penetration.z <= 0.f) return;
    int axis = 0;
    for (int k = 1; k < 3; ++k)
      if (penetration[k] < penetration[axis]) axis = k;
    normal[axis] = a.Center[axis] >= b.Center[axis] ? 1.f : -1.f;
    correction[axis] = normal[axis] * penetration[axis];
  }

  Rigidbody& body = *mover.Body;
  Transform& t = body.GetTransform();
  t.SetPosition(t.Position() + correction);
  mover.Shape.Center += correction;
  mover.Motion += correction;
  if (!body.moved_) {
    body.moved_ = true;
    movedBodies_.push_back(&body);
  }

  const float into = glm::dot(body.Velocity, normal);
  if (into >= 0.f) return;
  glm::vec3 slide = body.Velocity - into * normal;
  const float slideSpeed = glm::length(slide);
  if (slideSpeed > 0.f) slide *= std::max(0.f, 1.f - friction_ * -into / slideSpeed);
  body.Velocity = slide;
}

// The other colliders of a pushed body moved with it.
void PhysicsWorld::RefreshMovedBodies() {
  for (Rigidbody* body : movedBodies_) {
    body->moved_ = false;
    for (Collider* c : body->carried_) {
      StepCollider& s = step_[c->denseIndex_];
      if (!s.Live) continue;
      const glm::vec3 start = s.Shape.Center - s.Motion;
      s.Shape = c->ComputeWorldShape();
      s.Motion = s.Shape.Center - start;
      s.Swept.Center = SweptCenter(s.Shape, s.Motion);
      s.Swept.Extents = SweptExtents(s.Shape, s.Motion);
    }
  }
}

// [SECTION] trigger contacts

void PhysicsWorld::FindContacts() {
  pairs_.BeginStep();
  ++stepCount_;
  newContacts_.clear();
  uint32_t bodyLayers = 0;
  for (uint32_t i : bodyColliders_) bodyLayers |= step_[i].LayerBit;
  bool bodiesMeet = false;
  for (int layer = 0; layer < 32; ++layer)
    if ((bodyLayers & LayerBit(layer)) && (layerMasks_[static_cast<size_t>(layer)] & bodyLayers)) bodiesMeet = true;

  if (bodiesMeet) {
    sizeScratch_.clear();
    for (uint32_t i : bodyColliders_) sizeScratch_.push_back(LargestSide(step_[i].Shape.AxisBounds()));
    auto mid = sizeScratch_.begin() + static_cast<std::ptrdiff_t>(sizeScratch_.size() / 2);
    std::nth_element(sizeScratch_.begin(), mid, sizeScratch_.end());
    bodyGrid_.Begin(2.f * *mid);
    for (uint32_t k = 0; k < bodyColliders_.size(); ++k) bodyGrid_.Add(k, step_[bodyColliders_[k]].Swept);
    bodyGrid_.Build();
  }

  for (uint32_t k = 0; k < bodyColliders_.size(); ++k) {
    const uint32_t i = bodyColliders_[k];
    const StepCollider& s = step_[i];
    PartnerMemo& now = memo_[i];
    const PartnerMemo before = now;
    now.Step = stepCount_;  // field by field: a whole temporary would stall the copy above
    now.Count = 0;
    now.Overflow = false;
    staticGrid_.Query(s.Swept, [&](uint32_t j) { TryStaticPair(i, j, before, now); });
    if (!bodiesMeet || !(s.Mask & bodyLayers)) continue;
    bodyGrid_.Query(s.Swept, [&](uint32_t other) {
      if (other <= k) return;  // each pair once
      const uint32_t j = bodyColliders_[other];
      if (step_[j].Body != s.Body) TryBodyPair(i, j);
    });
  }
}

bool PhysicsWorld::PairTouches(uint32_t i, uint32_t j) const {
  const StepCollider& a = step_[i];
  const StepCollider& b = step_[j];
  return (a.Trigger || b.Trigger) && (a.Mask & b.LayerBit) && SweptOverlap(a.Shape, a.Motion - b.Motion, b.Shape);
}

// A body collider against a static volume: the pair is remembered on the body's side, which
// is always the side that asks, so the memo alone says whether it touched last step.
void PhysicsWorld::TryStaticPair(uint32_t i, uint32_t j, const PartnerMemo& before, PartnerMemo& now) {
  if (!PairTouches(i, j)) return;
  const uint32_t partner = step_[j].Registration;
  const uint64_t key = PairMemory::Key(step_[i].Registration, partner);
  bool touchedBefore = false;
  if (before.Step + 1 == stepCount_) {
    for (uint8_t k = 0; k < before.Count; ++k) touchedBefore = touchedBefore || before.Partners[k] == partner;
    if (!touchedBefore && before.Overflow) touchedBefore = pairs_.TouchedLastStep(key);
  }
  if (now.Count < PartnerMemo::kPlaces) {
    now.Partners[now.Count++] = partner;
  } else {
    now.Overflow = true;
    pairs_.Touch(key);
  }
  if (!touchedBefore) AddContact(i, j);
}

void PhysicsWorld::TryBodyPair(uint32_t i, uint32_t j) {
  if (!PairTouches(i, j)) return;
  if (!pairs_.Touch(PairMemory::Key(step_[i].Registration, step_[j].Registration))) AddContact(i, j);
}

void PhysicsWorld::AddContact(uint32_t i, uint32_t j) {
  const bool iFirst = step_[i].Registration < step_[j].Registration;
  Collider& first = *colliders_[iFirst ? i : j];
  Collider& second = *colliders_[iFirst ? j : i];
  newContacts_.push_back({Ref<Collider>(first), Ref<Collider>(second), first.registration_, second.registration_});
}

// [SECTION] raising contacts: game code runs from here on and may change anything

bool PhysicsWorld::Live(const Collider* c, uint32_t registration) const {
  return c && c->world_ == this && c->registration_ == registration && !c->IsDestroying();
}

void PhysicsWorld::RaiseContacts() {
  for (size_t n = 0; n < newContacts_.size(); ++n) {
    const Contact contact = newContacts_[n];
    Deliver(contact, true);
    Deliver(contact, false);
  }
}

void PhysicsWorld::Deliver(const Contact& contact, bool firstSide) {
  auto live = [&] {
    return Live(contact.First.Get(), contact.FirstRegistration) && Live(contact.Second.Get(), contact.SecondRegistration);
  };
  if (!live()) return;
  Collider& receiver = firstSide ? *contact.First.Get() : *contact.Second.Get();
  Collider& other = firstSide ? *contact.Second.Get() : *contact.First.Get();
  GameObject& own = receiver.GetGameObject();
  Rigidbody* body = receiver.body_;
  GameObject* bodyObject = body && &body->GetGameObject() != &own ? &body->GetGameObject() : nullptr;
  for (GameObject* target : {&own, bodyObject}) {
    if (!target) continue;
    // Index loop: a handler may add components to the object it runs on.
    for (size_t k = 0; k < target->Components().size(); ++k) {
      if (!live()) return;
      Component& component = *target->Components()[k];
      if (!component.IsDestroying()) component.OnTriggerEnter(other);
    }
  }
}

// [SECTION] ray tests

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) const {
  const float length = glm::length(ray.Direction);
  if (!(length > 0.f) || !std::isfinite(length) || !(maxDistance >= 0.f)) return std::nullopt;
  const glm::vec3 direction = ray.Direction / length;
  std::optional<RaycastHit> best;
  float bestDistance = maxDistance;
  for (Collider* c : colliders_) {
    if (c->IsDestroying() || (!hitTriggers && c->IsTrigger) || !(layerMask & LayerBit(c->Layer()))) continue;
    auto hit = RayShape(ray.Origin, direction, bestDistance, c->ComputeWorldShape());
    if (!hit || (best && hit->T >= bestDistance)) continue;
    bestDistance = hit->T;
    best = RaycastHit{c, ray.Origin + direction * hit->T, hit->T, hit->Normal};
  }
  return best;
}

}  // namespace engine
