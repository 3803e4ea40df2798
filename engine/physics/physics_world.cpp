#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <bit>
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

// The static grid's cells are half as wide as the median static volume, and a body collider
// whose swept box reaches no further than a quarter of that from its centre (a unit, against
// the board's cubes) looks in one cell only.
constexpr float kCellPerMedianSide = 0.5f;
constexpr float kOneCellReachPerMedianSide = 0.25f;

// Thousands of colliders' transforms live in thousands of separate heap blocks: the body pass
// asks for the cache line it reads of the transform a few colliders on while it works on this
// one, so that the waits overlap.
void FetchLine(const void* line) {
#if defined(__GNUC__)
  __builtin_prefetch(line);
#else
  (void)line;
#endif
}

}  // namespace

// The centre halfway back, the extents grown by half the motion on each axis.
Bounds PhysicsWorld::StepCollider::Swept() const {
  const glm::vec3 half = 0.5f * Motion;
  return {Shape.Center - half, Shape.Extents + glm::vec3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z))};
}

PhysicsWorld::PhysicsWorld() {
  layerMasks_.fill(LayerMask::All);
  colliders_.reserve(256);
  bodies_.reserve(256);
  newContacts_.reserve(64);
  loose_.reserve(kLooseStatics);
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
  for (StepCollider& s : step_) s.Mask = MaskOf(s.LayerBit);
}

uint32_t PhysicsWorld::MaskOf(uint32_t layerBit) const {
  return layerBit ? layerMasks_[static_cast<size_t>(std::countr_zero(layerBit))] : 0u;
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
  colliders_.push_back(&c);
  StepCollider& s = step_.emplace_back();
  s.Registration = c.registration_;
  s.Of = &c.GetTransform();
  s.Kind = c.kind_;
  s.LayerBit = LayerBit(c.GetGameObject().Layer());
  s.Mask = MaskOf(s.LayerBit);
  s.Trigger = c.trigger_;
  s.Destroying = c.IsDestroying();
  notes_.emplace_back();
  roles_.push_back(Role::Unsorted);
  chains_.emplace_back();
  rolesChanged_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  Carry(c, nullptr);
  // The grid names colliders by index: moving a static one into the gap stales it too.
  if (notes_[c.denseIndex_].Gridded || notes_.back().Gridded) staticGridStale_ = true;
  Collider* last = colliders_.back();
  colliders_[c.denseIndex_] = last;
  step_[c.denseIndex_] = step_.back();
  notes_[c.denseIndex_] = notes_.back();
  roles_[c.denseIndex_] = roles_.back();
  chains_[c.denseIndex_] = chains_.back();
  last->denseIndex_ = c.denseIndex_;
  colliders_.pop_back();
  step_.pop_back();
  notes_.pop_back();
  roles_.pop_back();
  chains_.pop_back();
  c.world_ = nullptr;
  rolesChanged_ = true;
}

void PhysicsWorld::Register(Rigidbody& b) {
  assert(!b.world_ && "body registered twice");
  b.world_ = this;
  b.denseIndex_ = bodies_.size();
  bodies_.push_back(&b);
  if (!b.kinematic_ || b.stepState_) NeedsStep(b);
  ForgetBodiesUnder(b.GetTransform());
}

void PhysicsWorld::NeedsStep(Rigidbody& b) {
  if (b.stepped_) return;
  b.stepped_ = true;
  stepped_.push_back(&b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.world_ != this) return;
  // Every collider it carried looks for its body again (perhaps one further up).
  for (Collider* c : b.carried_) {
    c->body_ = nullptr;
    Unsort(*c);
  }
  b.carried_.clear();
  if (b.stepped_) {
    std::erase(stepped_, &b);
    b.stepped_ = false;
  }
  Rigidbody* last = bodies_.back();
  bodies_[b.denseIndex_] = last;
  last->denseIndex_ = b.denseIndex_;
  bodies_.pop_back();
  b.world_ = nullptr;
}

// A new body can only become the body of colliders at or below it.
void PhysicsWorld::ForgetBodiesUnder(Transform& root) {
  for (const auto& component : root.GetGameObject().Components())
    if (auto* c = dynamic_cast<Collider*>(component.get())) Unsort(*c);
  for (size_t i = 0; i < root.ChildCount(); ++i) ForgetBodiesUnder(root.GetChild(i));
}

void PhysicsWorld::TriggerChanged(const Collider& c) { step_[c.denseIndex_].Trigger = c.trigger_; }
void PhysicsWorld::ShapeFieldsChanged(const Collider& c) { step_[c.denseIndex_].FieldsChanged = true; }
void PhysicsWorld::LayerChanged(const Collider& c) {
  StepCollider& s = step_[c.denseIndex_];
  s.LayerBit = LayerBit(c.GetGameObject().Layer());
  s.Mask = MaskOf(s.LayerBit);
}
void PhysicsWorld::MarkedForDestruction(const Collider& c) { step_[c.denseIndex_].Destroying = true; }
void PhysicsWorld::ResetMotion(const Collider& c) { step_[c.denseIndex_].HasPrevious = false; }

// Its body is looked up at the next step; until then it has none.
void PhysicsWorld::Unsort(const Collider& c) {
  if (c.world_ != this) return;
  roles_[c.denseIndex_] = Role::Unsorted;
  notes_[c.denseIndex_].Body = nullptr;
  rolesChanged_ = true;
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
  ++stepCount_;
  pairs_.BeginStep();
  newContacts_.clear();
  contactSerial_ = 0;
  contactsInOrder_ = true;
  Integrate(deltaTime);
  if (rolesChanged_) SortRoles();
  UpdateStatics();
  if (rolesChanged_) SortRoles();  // some found a body, or lost theirs
  if (staticGridStale_) BuildStaticGrid();
  SweepBodies();
  ResolveSolids();
  for (uint32_t i : waiting_) FindStaticContacts(i);
  FindBodyPairs();
  if (!contactsInOrder_)
    std::sort(newContacts_.begin(), newContacts_.end(),
              [](const Contact& a, const Contact& b) { return a.Order < b.Order; });
  RaiseContacts();
}

void PhysicsWorld::Integrate(float dt) {
  // Kinematic bodies leave the list once their forces are dropped; the rest keep their order.
  size_t kept = 0;
  for (Rigidbody* b : stepped_) {
    if (!b->kinematic_) {
      stepped_[kept++] = b;
      // Its colliders wait for the solid response before they look for contacts.
      for (Collider* c : b->carried_) step_[c->denseIndex_].DynamicStep = stepCount_;
    } else {
      b->stepped_ = false;
    }
    if (b->kinematic_ || !(dt > 0.f) || b->IsDestroying()) {
      // Forces last one step; on a kinematic or paused body they are simply dropped.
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
  stepped_.resize(kept);
}

// The lists in index order, so that the passes visit colliders in the order they are held.
void PhysicsWorld::SortRoles() {
  rolesChanged_ = false;
  watched_.clear();
  bodyColliders_.clear();
  const uint32_t count = static_cast<uint32_t>(roles_.size());
  for (uint32_t i = 0; i < count; ++i) {
    const Role role = roles_[i];
    if (role != Role::OwnBody) watched_.push_back(i);
    if (role == Role::OwnBody || role == Role::ParentBody) bodyColliders_.push_back(i);
  }
}

// The static volumes, and every collider whose body may have changed unheard of.
void PhysicsWorld::UpdateStatics() {
  staticLayers_ = 0;
  for (uint32_t i : watched_) {
    Collider& c = *colliders_[i];
    StepCollider& s = step_[i];
    if (s.Destroying) {
      // Gone at the end of the frame: it touches nothing more.
      if (notes_[i].Gridded) staticGridStale_ = true;
      continue;
    }
    const Transform* parent = s.Of->Parent();
    if (roles_[i] == Role::Unsorted || c.bodyResolvedUnder_ != parent) LookUpBody(i, c, parent);
    if (roles_[i] != Role::Static) continue;  // the body pass works out its shape
    const WorldShape was = s.Shape;
    const glm::vec3 wasMoving = s.Motion;
    Refresh(i);
    staticLayers_ |= s.LayerBit;
    // A static volume that stood still and stayed as it was keeps its place in the grid.
    const ColliderNotes& n = notes_[i];
    if (!n.Gridded) staticGridStale_ = true;
    else if (s.Shape.Center != was.Center || s.Shape.Extents != was.Extents || s.Motion != wasMoving)
      NoteStaticChange(i);
    else if (n.Loose && stepCount_ - n.ChangedAt >= kSettleSteps)
      staticGridStale_ = true;  // it has come to rest: back into the grid
  }
}

void PhysicsWorld::NoteStaticChange(uint32_t i) {
  ColliderNotes& s = notes_[i];
  if (s.ChangedAt + 1 != stepCount_) {  // a new run of changes
    if (s.ChangedAt != 0) s.RunBeforeEnded = s.ChangedAt;
    s.ChangeRun = 0;
  }
  ++s.ChangeRun;
  s.ChangedAt = stepCount_;
  // A loose volume is tested as it is now; a stale grid is rebuilt with this one in it anyway.
  if (s.Loose || staticGridStale_) return;
  const bool keepsChanging = s.ChangeRun >= kSteadyChangeSteps ||
                             (s.RunBeforeEnded != 0 && stepCount_ - s.RunBeforeEnded <= kRecentSteps);
  if (!keepsChanging || loose_.size() >= kLooseStatics) {
    staticGridStale_ = true;
    return;
  }
  s.Loose = true;
  loose_.insert(std::upper_bound(loose_.begin(), loose_.end(), i), i);
}

void PhysicsWorld::LookUpBody(uint32_t i, Collider& c, const Transform* parent) {
  Rigidbody* body = FindBody(c);
  Carry(c, body);
  c.bodyResolvedUnder_ = parent;
  ColliderNotes& s = notes_[i];
  s.Body = body;
  const Role role = !body ? Role::Static
                          : (&body->GetGameObject() == &c.GetGameObject() ? Role::OwnBody : Role::ParentBody);
  if (body) {
    if (!body->kinematic_) step_[i].DynamicStep = stepCount_;
    if (s.Gridded) {
      // It has just found a body: out of the grid.
      s.Gridded = false;
      s.Loose = false;
      staticGridStale_ = true;
    }
  }
  if (role != roles_[i]) {
    roles_[i] = role;
    rolesChanged_ = true;
  }
}

// The one pass over the body colliders' own objects: each one's shape, and at once its static
// partners. Colliders of dynamic bodies only get their shape here: the solid response may
// still move them.
void PhysicsWorld::SweepBodies() {
  solidKinematic_.clear();
  movers_.clear();
  waiting_.clear();
  bodyLayers_ = 0;
  const size_t count = bodyColliders_.size();
  constexpr size_t kAhead = 4;
  for (size_t k = 0; k < count; ++k) {
    if (k + kAhead < count) FetchLine(step_[bodyColliders_[k + kAhead]].Of->PlacementLine());
    const uint32_t i = bodyColliders_[k];
    StepCollider& s = step_[i];
    if (s.Destroying) continue;
    Refresh(i);
    bodyLayers_ |= s.LayerBit;
    if (s.DynamicStep == stepCount_) {
      waiting_.push_back(i);
      if (!s.Trigger) movers_.push_back(i);
      continue;
    }
    if (!s.Trigger) solidKinematic_.push_back(i);
    FindStaticContacts(i);
  }
}

inline void PhysicsWorld::Refresh(uint32_t i) {
  StepCollider& s = step_[i];
  const Transform& t = *s.Of;
  const glm::vec3 previous = s.Shape.Center;  // where the last step left it
  if (s.Kind == WorldShape::Kind::Sphere && !t.Parent()) {
    RefreshRootBall(i, t);
  } else if (s.FieldsChanged || !ChainHolds(i, t)) {
    DeriveShape(s, *colliders_[i], t);
    KeepChain(i, t);
    ++stats_.ShapesDerived;
  }
  s.Motion = s.Shape.Center - previous;
  if (!s.HasPrevious) {
    // New here: where it was placed is its start, but a dynamic body's first integration
    // still counts as motion, so a fragment thrown hard in its first frame cannot tunnel.
    const Rigidbody* body = notes_[i].Body;
    s.Motion = body ? body->stepDisplacement_ : glm::vec3(0.f);
    s.HasPrevious = true;
  }
}

// A marching unit: a ball on a root, moved every step and turned or resized hardly ever. Its
// transform's versions say which: none (it stood still), only the position (its centre moves
// by as much), or the basis too (the ball is worked out again).
inline void PhysicsWorld::RefreshRootBall(uint32_t i, const Transform& t) {
  StepCollider& s = step_[i];
  const bool fieldsHeld = s.KeptLinks == 1 && !s.FieldsChanged;
  if (fieldsHeld && t.Version() == s.KeptVersion) return;
  if (!fieldsHeld || t.BasisVersion() != s.KeptBasis) {
    const auto& ball = static_cast<const SphereCollider&>(*colliders_[i]);
    const float radius = SphereCollider::WorldRadius(t.LocalScale(), ball.Radius());
    s.Shape = {.ShapeKind = WorldShape::Kind::Sphere, .Extents = glm::vec3(radius), .Radius = radius};
    s.KeptOffset = SphereCollider::RootOffset(t, ball.Center());
    s.KeptBasis = t.BasisVersion();
    s.FieldsChanged = false;
    s.KeptLinks = 1;
  }
  // As WorldBall puts it, from the offset kept.
  s.Shape.Center = t.LocalPosition() + s.KeptOffset;
  s.KeptVersion = t.Version();
  ++stats_.ShapesDerived;
}

// Each kind written in place: through a shared call the shape would come back as a copy. The
// two collider classes are final: their fields are read, and their shapes derived, without a
// virtual call.
void PhysicsWorld::DeriveShape(StepCollider& s, const Collider& c, const Transform& t) {
  if (c.kind_ == WorldShape::Kind::Box) {
    const auto& box = static_cast<const BoxCollider&>(c);
    s.Shape = BoxCollider::WorldBox(t, box.Center(), box.Size());
  } else {
    const auto& ball = static_cast<const SphereCollider&>(c);
    s.Shape = SphereCollider::WorldBall(t, ball.Center(), ball.Radius());
  }
  s.FieldsChanged = false;
}

// A transform whose version holds has kept its parent too, so each link leads to the next.
bool PhysicsWorld::ChainHolds(uint32_t i, const Transform& t) const {
  const StepCollider& s = step_[i];
  if (s.KeptLinks == 0 || t.Version() != s.KeptVersion) return false;
  const Transform* link = t.Parent();
  for (uint8_t k = 1; k < s.KeptLinks; ++k, link = link->Parent()) {
    const ChainLink& kept = chains_[i][k - 1];
    if (link != kept.Of || link->Version() != kept.Version) return false;
  }
  return true;
}

void PhysicsWorld::KeepChain(uint32_t i, const Transform& t) {
  StepCollider& s = step_[i];
  s.KeptVersion = t.Version();
  s.KeptBasis = t.BasisVersion();
  uint8_t links = 1;
  for (const Transform* link = t.Parent(); link; link = link->Parent(), ++links) {
    if (links == kChainDepth) {
      s.KeptLinks = 0;  // too deep to remember: derived again every step
      return;
    }
    chains_[i][links - 1] = {link, link->Version()};
  }
  s.KeptLinks = links;
}

// The median side of the statics sizes the cells: a few huge volumes (a drag surface, a lane
// end spanning the board) then sit in the grid's short list instead of coarsening every cell.
void PhysicsWorld::BuildStaticGrid() {
  staticGridStale_ = false;
  ++stats_.StaticGridBuilds;
  staticColliders_.clear();
  loose_.clear();
  for (uint32_t i : watched_) {
    ColliderNotes& n = notes_[i];
    n.Loose = false;
    n.Gridded = !step_[i].Destroying && roles_[i] == Role::Static;
    if (n.Gridded) staticColliders_.push_back(i);
  }
  // A query offers each static volume once at most: room for all of them, so that a steady
  // game's queries never grow it.
  orderScratch_.reserve(staticColliders_.size());
  sizeScratch_.clear();
  for (uint32_t i : staticColliders_) sizeScratch_.push_back(LargestSide(step_[i].Shape.AxisBounds()));
  float median = 1.f;
  if (!sizeScratch_.empty()) {
    auto mid = sizeScratch_.begin() + static_cast<std::ptrdiff_t>(sizeScratch_.size() / 2);
    std::nth_element(sizeScratch_.begin(), mid, sizeScratch_.end());
    median = *mid;
  }
  staticGrid_.Begin(kCellPerMedianSide * median, kOneCellReachPerMedianSide * median);
  for (uint32_t i : staticColliders_) staticGrid_.Add(i, step_[i].Swept());
  staticGrid_.Build();
}

// The grid's items that are not loose, and the loose ones that meet the query, each at the
// place the grid would have offered it.
template <class Visit>
void PhysicsWorld::QueryStatics(const Bounds& query, Visit&& visit) {
  if (loose_.empty()) {
    staticGrid_.Query(query, visit);
    return;
  }
  orderScratch_.clear();
  staticGrid_.QueryInOrder(query, [&](uint32_t j, uint64_t order) {
    if (!notes_[j].Loose) orderScratch_.emplace_back(order, j);
  });
  const glm::vec3 qMin = query.Min();
  const glm::vec3 qMax = query.Max();
  for (uint32_t j : loose_) {
    const Bounds swept = step_[j].Swept();
    if (BroadPhaseGrid::Meets({swept.Min(), swept.Max(), j, {}}, qMin, qMax))
      orderScratch_.emplace_back(staticGrid_.OrderOf(j, swept, query), j);
  }
  std::sort(orderScratch_.begin(), orderScratch_.end());
  for (const auto& [order, j] : orderScratch_) visit(j);
}

// [SECTION] solid response of dynamic bodies

void PhysicsWorld::ResolveSolids() {
  movedBodies_.clear();
  for (uint32_t i : movers_) {
    const StepCollider& s = step_[i];
    auto consider = [&](uint32_t j) {
      const StepCollider& other = step_[j];
      if (other.Trigger || notes_[j].Body == notes_[i].Body || !(s.Mask & other.LayerBit)) return;
      PushOut(i, j);
    };
    QueryStatics(s.Swept(), consider);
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

  Rigidbody& body = *notes_[moverIndex].Body;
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
      if (s.Destroying) continue;
      const glm::vec3 start = s.Shape.Center - s.Motion;
      s.Shape = c->ComputeWorldShape();
      s.Motion = s.Shape.Center - start;
    }
  }
}

// [SECTION] trigger contacts

// The motion between the two is worked out only for a pair that does not overlap where it
// stands: most pairs the grid offers do.
inline bool PhysicsWorld::PairTouches(const StepCollider& a, const StepCollider& b) {
  if (!(a.Trigger || b.Trigger) || !(a.Mask & b.LayerBit)) return false;
  if (Overlaps(a.Shape, b.Shape)) return true;
  const glm::vec3 motion = a.Motion - b.Motion;
  return motion != glm::vec3(0.f) && SweptOverlapAlongTheWay(a.Shape, motion, b.Shape);
}

// A body collider against the static volumes.
inline void PhysicsWorld::FindStaticContacts(uint32_t i) {
  const StepCollider& s = step_[i];
  if (!(s.Mask & staticLayers_)) return;  // nothing standing that it may touch
  const Bounds swept = s.Swept();
  if (!loose_.empty()) {
    QueryStatics(swept, [&](uint32_t j) { TryStaticPair(i, j); });
    return;
  }
  if (!staticGrid_.FitsOneCell(swept.Extents)) {
    staticGrid_.Query(swept, [&](uint32_t j) { TryStaticPair(i, j); });
    return;
  }
  // A unit. The candidates are gathered first, so that the walk over the cell runs without
  // a call that would make it put its state aside and take it back for every entry.
  const glm::vec3 qMin = swept.Min();
  const glm::vec3 qMax = swept.Max();
  std::array<uint32_t, 8> found;
  size_t count = 0;
  auto take = [&](const BroadPhaseGrid::Entry& entry) {
    found[count] = entry.Id;
    count += BroadPhaseGrid::Meets(entry, qMin, qMax);
    if (count == found.size()) {
      for (uint32_t j : found) TryStaticPair(i, j);
      count = 0;
    }
  };
  for (const BroadPhaseGrid::Entry& entry : staticGrid_.LargeItems()) take(entry);
  for (const BroadPhaseGrid::Entry& entry : staticGrid_.CellAt(swept.Center)) take(entry);
  for (size_t k = 0; k < count; ++k) TryStaticPair(i, found[k]);
}

// The pair is remembered on the body's side, which is always the side that asks, so its memo
// alone says whether it touched last step.
inline void PhysicsWorld::TryStaticPair(uint32_t i, uint32_t j) {
  StepCollider& s = step_[i];
  if (!PairTouches(s, step_[j])) return;
  const uint32_t partner = step_[j].Registration;
  const PartnerMemo& before = s.Memos[(stepCount_ + 1) & 1];
  PartnerMemo& now = s.Memos[stepCount_ & 1];
  bool touchedBefore = false;
  if (before.Step + 1 == stepCount_) {
    for (uint8_t k = 0; k < before.Count; ++k) touchedBefore = touchedBefore || before.Partners[k] == partner;
    if (!touchedBefore && before.Overflow)
      touchedBefore = pairs_.TouchedLastStep(PairMemory::Key(s.Registration, partner));
  }
  if (now.Step != stepCount_) {
    // Field by field: a whole new memo would be built on the stack and copied over in pieces
    // that the next read has to wait for. Places past Count are never read.
    now.Step = stepCount_;
    now.Count = 0;
    now.Overflow = false;
  }
  if (now.Count < PartnerMemo::kPlaces) {
    now.Partners[now.Count++] = partner;
  } else {
    now.Overflow = true;
    pairs_.Touch(PairMemory::Key(s.Registration, partner));
  }
  if (!touchedBefore) AddContact(i, j);
}

// Body colliders against each other, through a grid of this step's swept boxes, when the layer
// matrix lets any two of their layers meet.
void PhysicsWorld::FindBodyPairs() {
  bool bodiesMeet = false;
  for (int layer = 0; layer < 32; ++layer)
    if ((bodyLayers_ & LayerBit(layer)) && (layerMasks_[static_cast<size_t>(layer)] & bodyLayers_)) bodiesMeet = true;
  if (!bodiesMeet) return;

  sizeScratch_.clear();
  for (uint32_t i : bodyColliders_)
    if (!step_[i].Destroying) sizeScratch_.push_back(LargestSide(step_[i].Shape.AxisBounds()));
  auto mid = sizeScratch_.begin() + static_cast<std::ptrdiff_t>(sizeScratch_.size() / 2);
  std::nth_element(sizeScratch_.begin(), mid, sizeScratch_.end());
  bodyGrid_.Begin(2.f * *mid);
  for (uint32_t k = 0; k < bodyColliders_.size(); ++k)
    if (!step_[bodyColliders_[k]].Destroying) bodyGrid_.Add(k, step_[bodyColliders_[k]].Swept());
  bodyGrid_.Build();

  for (uint32_t k = 0; k < bodyColliders_.size(); ++k) {
    const uint32_t i = bodyColliders_[k];
    const StepCollider& s = step_[i];
    if (s.Destroying || !(s.Mask & bodyLayers_)) continue;
    bodyGrid_.Query(s.Swept(), [&](uint32_t other) {
      if (other <= k) return;  // each pair once
      const uint32_t j = bodyColliders_[other];
      if (notes_[j].Body != notes_[i].Body) TryBodyPair(i, j);
    });
  }
}

void PhysicsWorld::TryBodyPair(uint32_t i, uint32_t j) {
  if (!PairTouches(step_[i], step_[j])) return;
  if (!pairs_.Touch(PairMemory::Key(step_[i].Registration, step_[j].Registration))) AddContact(i, j);
}

// Contacts are raised in the order of the colliders that asked, then of finding: the order one
// pass over the body colliders, each asking the grid and then the other bodies, would give.
void PhysicsWorld::AddContact(uint32_t i, uint32_t j) {
  const bool iFirst = step_[i].Registration < step_[j].Registration;
  Collider& first = *colliders_[iFirst ? i : j];
  Collider& second = *colliders_[iFirst ? j : i];
  const uint64_t order = (uint64_t{i} << 32) | contactSerial_++;
  if (!newContacts_.empty() && order < newContacts_.back().Order) contactsInOrder_ = false;
  newContacts_.push_back(
      {Ref<Collider>(first), Ref<Collider>(second), first.registration_, second.registration_, order});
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
      Component& component = *target->Components()[k];
      if (!component.HearsTriggerEnter()) continue;
      if (!live()) return;  // only a handler can have changed it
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
    if (c->IsDestroying() || (!hitTriggers && c->IsTrigger()) || !(layerMask & LayerBit(c->Layer()))) continue;
    auto hit = RayShape(ray.Origin, direction, bestDistance, c->ComputeWorldShape());
    if (!hit || (best && hit->T >= bestDistance)) continue;
    bestDistance = hit->T;
    best = RaycastHit{c, ray.Origin + direction * hit->T, hit->T, hit->Normal};
  }
  return best;
}

}  // namespace engine
