#pragma once
// PhysicsWorld: every enabled collider and body of the running game, stepped once per frame
// at frame step 2 (before Start and Update), and the ray tests game code asks for. Colliders
// and bodies join the physics world their object's world was given (WorldContext).
//
// One step:
// 1. Dynamic bodies integrate (semi-implicit Euler: velocity, then position).
// 2. Dynamic bodies' solid (non-trigger) colliders are pushed out of solid static and
//    kinematic colliders, swept along their motion so a fast fragment cannot fall through a
//    thin board; the velocity into the surface is removed and friction slows the slide.
//    Dynamic bodies do not push each other.
// 3. Trigger contacts: a pair touches when one of the two is a trigger, at least one carries
//    a body (on itself or a parent), their layers collide, and they touched at any moment of
//    this step's motion. The motion is swept, not sampled: each collider moved in a straight
//    line from where it stood at the last step (static ones too: a cube tweened down a row
//    sweeps over the units in its way), and the exact sweep of one shape against the other
//    is tested, so a unit moving ten times its size per frame still hits a cube. A collider
//    placed somewhere new calls ResetMotion to jump there instead. Two static volumes (no
//    body anywhere) never touch; two colliders of one body never touch.
// 4. Every pair that touches now but did not at the last step raises OnTriggerEnter(other)
//    on every component of both objects (and of the body's object when the body sits on a
//    parent), the collider registered first receiving first. A pair is remembered by the two
//    registrations, so a collider that is switched off or destroyed drops its pairs and a
//    fresh overlap raises again. A handler that switches off or destroys either collider
//    cancels what is left of that contact: a contact with a destroyed object is never raised.
//
// Shapes: boxes are their world axis-aligned bounding boxes (see BoxCollider), spheres are
// exact. A collider's world shape is kept from one step to the next and derived again only
// when a transform of its chain has a new version or its own fields changed. What the step
// needs of a collider itself (its kind and transform, trigger flag, layer, whether it is being
// destroyed or was placed anew, whether its fields changed) is handed over by the collider
// as it changes, so a unit's step reads its transform and this world's arrays, not the
// collider and its object as well. Broad phase: a
// uniform grid over the static colliders, kept while none of them moves, changes, comes or
// goes; each body collider queries it, so 5,000 units against 70 cubes cost 5,000 small
// queries, not 350,000 tests, and an idle board costs no rebuild at all. Static volumes that
// keep changing are kept loose beside the grid (kLooseStatics) and merged into what it offers
// in its own order, so that a board of punched and bobbing cubes is not rebuilt every step.
// Bodies are tested against each other only when the layer matrix lets some of their layers
// collide, through a second grid. Kinematic bodies cost nothing in the integration unless a force was added to
// them: it walks a list of the bodies that need it. A step of a steady game allocates nothing.
//
// The step's own arrays hold what it knows of each collider, by its place in the registration
// list: its role, its kept shape, its motion, its layers. The static volumes (and whatever
// must look its body up) are brought up to date first, so that the static grid stands before
// any body collider moves; then one pass over the body colliders, in registration-list order,
// works out each one's shape and at once finds and tests its static partners. Colliders of
// dynamic bodies wait for the solid response, which may push them, and body pairs for all
// shapes; contacts found late are put back in the order one pass would have found them.
//
// A collider's body is looked up again when it registers, when a body at or above it comes
// or goes, and when its own parent changes; re-parenting one of its ancestors elsewhere is
// noticed at the next of those events.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/layer_mask.h"
#include "engine/core/ref.h"
#include "engine/physics/broad_phase_grid.h"
#include "engine/physics/pair_memory.h"
#include "engine/physics/physics_step_stats.h"
#include "engine/physics/ray.h"
#include "engine/physics/shape_queries.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class SphereCollider;
class Transform;

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float deltaTime);

  // Nearest collider hit by the ray within maxDistance whose layer is in layerMask.
  // Triggers count unless hitTriggers is false. Colliders are taken where they stand now.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                    uint32_t layerMask = LayerMask::All, bool hitTriggers = true) const;

  // Whether colliders on these two layers can touch at all (all pairs can by default).
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(glm::vec3 gravity) { gravity_ = gravity; }
  // Share of the normal speed lost by a dynamic body as sliding speed when it hits a surface.
  float Friction() const { return friction_; }
  void SetFriction(float friction) { friction_ = friction; }

  // A static volume that keeps changing (a cube punched, bobbing or flying) would have the
  // static grid rebuilt at nearly every step. Once it has changed kSteadyChangeSteps steps in
  // a row, or again within kRecentSteps steps of its last change, it is taken out of the grid's
  // reckoning instead and tested directly against every body collider, as one of at most
  // kLooseStatics. The grid is rebuilt, taking them all back, when one more would not fit,
  // when any of them has stood still for kSettleSteps steps, or when anything else stales it.
  // The settling is short: a rebuild put off longer would come while the game holds still,
  // and the grid's buffers may have to grow for where the volume came to rest.
  static constexpr size_t kLooseStatics = 32;
  static constexpr uint32_t kSteadyChangeSteps = 3;
  static constexpr uint32_t kRecentSteps = 600;
  static constexpr uint32_t kSettleSteps = 2;

  size_t ColliderCount() const { return colliders_.size(); }
  // The static volumes tested directly instead of through the grid, in the last step.
  size_t LooseStaticCount() const { return loose_.size(); }
  size_t BodyCount() const { return bodies_.size(); }
  // What the last step had to do.
  const PhysicsStepStats& LastStepStats() const { return stats_; }

 private:
  friend class Collider;
  friend class Rigidbody;

  struct Contact {
    Ref<Collider> First, Second;  // First registered earlier and receives first
    uint32_t FirstRegistration, SecondRegistration;
    // Where one pass over the body colliders would have found it: the asking collider's place
    // in the registration list, then the order of finding.
    uint64_t Order;
  };

  // Which pass looks after a collider. Only a collider whose body could change without the
  // physics world hearing of it (a static one, or one whose body is on a parent, each of which
  // may be re-parented) is looked at before the body pass every step.
  enum class Role : uint8_t {
    Unsorted,    // its body is looked up at the next step
    Static,      // no body
    OwnBody,     // the body is on its own object: re-parenting cannot change it
    ParentBody,  // the body is on a parent
  };

  // The static volumes a body collider touched in one step. A unit touches one cube at a
  // time, so two places spare nearly every pair a trip into the shared pair table, whose
  // scattered memory would otherwise cost a cache miss per unit per step.
  struct PartnerMemo {
    static constexpr uint8_t kPlaces = 2;
    uint32_t Step = 0;  // the step they touched in
    std::array<uint32_t, kPlaces> Partners{};  // registrations
    uint8_t Count = 0;
    bool Overflow = false;  // more touched than fit: the rest went to pairs_
  };

  // What every step reads and writes of a collider, by its index into colliders_, kept across
  // steps: one record of exactly two cache lines, so that the body pass reads one array instead
  // of chasing every collider's object and transform again, and no more of it than it needs.
  struct alignas(64) StepCollider {
    WorldShape Shape;       // kept while the collider's transforms and fields stay as they were
    glm::vec3 Motion{0.f};  // centre movement since the last step
    uint32_t Mask = 0;      // the layers it may touch
    const Transform* Of = nullptr;  // the collider's own transform
    uint32_t LayerBit = 0;          // its object's layer (0: not a valid one)
    uint32_t Registration = 0;
    uint32_t DynamicStep = 0;  // the last step that found its body dynamic
    // What the kept shape was derived from: the versions of its own transform then, and how
    // many transforms of its chain were kept (0: none; 1: a root; more: the parents' are in
    // chains_). A root ball also keeps its centre's offset from its position, which holds while
    // the transform's basis does.
    uint32_t KeptVersion = 0;
    uint32_t KeptBasis = 0;
    glm::vec3 KeptOffset{0.f};
    uint8_t KeptLinks = 0;
    WorldShape::Kind Kind = WorldShape::Kind::Box;
    bool FieldsChanged = true;  // its own fields changed since the kept shape was derived
    bool HasPrevious = false;   // the last step left it somewhere (its kept shape says where)
    bool Destroying = false;    // marked for destruction: it touches nothing more
    bool Trigger = false;
    // The partners of the last two steps, by the parity of the step; a step writes its own
    // only when it touched something.
    std::array<PartnerMemo, 2> Memos{};

    // The box it swept through: where it stands and where it stood before moving by Motion.
    Bounds Swept() const;
  };
  static_assert(sizeof(StepCollider) == 128, "a step record is two cache lines");

  // What the step reads of a collider only now and then, by the same index: its body (for a
  // dynamic one's response, or a new collider's first motion), and its standing in the grid.
  struct ColliderNotes {
    Rigidbody* Body = nullptr;
    bool Gridded = false;  // in the static grid, with its shape and motion as they are now
    bool Loose = false;    // in the static grid as it stood at the build, tested from loose_
    // Its changes while gridded: the last step it changed in, how many steps in a row up to
    // then, and the last step of the run of changes before (0: none).
    uint32_t ChangedAt = 0;
    uint32_t ChangeRun = 0;
    uint32_t RunBeforeEnded = 0;
  };

  // The parents of a collider's kept chain, with their versions then. Chains deeper than
  // kChainDepth transforms are derived again at every step.
  static constexpr uint8_t kChainDepth = 4;
  struct ChainLink {
    const Transform* Of = nullptr;
    uint32_t Version = 0;
  };
  using KeptParents = std::array<ChainLink, kChainDepth - 1>;

  // [SECTION] registration, and what colliders hand over as it changes
  // The physics world of that component's world, or null (a world given none has no physics).
  static PhysicsWorld* Of(const Component& component);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void NeedsStep(Rigidbody& body);
  void ForgetBodiesUnder(Transform& root);
  void Unsort(const Collider& collider);
  // The layers a collider on layerBit's layer may touch, as the matrix stands.
  uint32_t MaskOf(uint32_t layerBit) const;
  void TriggerChanged(const Collider& collider);
  void ShapeFieldsChanged(const Collider& collider);
  void LayerChanged(const Collider& collider);
  void MarkedForDestruction(const Collider& collider);
  void ResetMotion(const Collider& collider);
  Rigidbody* FindBody(const Collider& collider) const;
  static void Carry(Collider& collider, Rigidbody* body);

  // [SECTION] step phases
  void Integrate(float dt);
  void SortRoles();
  void UpdateStatics();
  void LookUpBody(uint32_t index, Collider& collider, const Transform* parent);
  void SweepBodies();
  // Brings the kept shape of collider index up to date and works out its motion and layers;
  // shared by the static and the body pass.
  void Refresh(uint32_t index);
  void RefreshRootBall(uint32_t index, const Transform& t);
  static void DeriveShape(StepCollider& s, const Collider& collider, const Transform& t);
  bool ChainHolds(uint32_t index, const Transform& t) const;
  void KeepChain(uint32_t index, const Transform& t);
  void BuildStaticGrid();
  // A gridded static volume i that changed in this step: loose, or the grid stale.
  void NoteStaticChange(uint32_t index);
  // Calls visit(j) for every static volume j whose swept box meets query, in the grid's order,
  // as if the loose ones were in it.
  template <class Visit>
  void QueryStatics(const Bounds& query, Visit&& visit);
  void ResolveSolids();
  void PushOut(uint32_t moverIndex, uint32_t solidIndex);
  void RefreshMovedBodies();
  // Whether a and b may touch and do during this step.
  static bool PairTouches(const StepCollider& a, const StepCollider& b);
  void FindStaticContacts(uint32_t index);
  void TryStaticPair(uint32_t i, uint32_t j);
  void FindBodyPairs();
  void TryBodyPair(uint32_t i, uint32_t j);
  // i asked, j was found.
  void AddContact(uint32_t i, uint32_t j);
  void RaiseContacts();
  bool Live(const Collider* collider, uint32_t registration) const;
  void Deliver(const Contact& contact, bool firstSide);

  std::vector<Collider*> colliders_;  // registered; each knows its index (removal swaps the last in)
  std::vector<Rigidbody*> bodies_;
  // The bodies the next step integrates: the dynamic ones, and kinematic ones a force was added
  // to. In the order they were listed.
  std::vector<Rigidbody*> stepped_;
  // By index into colliders_, kept across steps.
  std::vector<StepCollider> step_;
  std::vector<ColliderNotes> notes_;
  std::vector<Role> roles_;
  std::vector<KeptParents> chains_;
  // The roles sorted into lists, in index order; sorted again when a role or an index changed.
  bool rolesChanged_ = true;
  std::vector<uint32_t> watched_;        // Unsorted, Static and ParentBody: the first pass
  std::vector<uint32_t> bodyColliders_;  // OwnBody and ParentBody: the body pass
  std::vector<uint32_t> staticColliders_;
  std::vector<uint32_t> solidKinematic_;
  std::vector<uint32_t> movers_;  // solid colliders of dynamic bodies: the ones pushed out
  std::vector<uint32_t> waiting_;  // live colliders of dynamic bodies: contacts after the push
  std::vector<Rigidbody*> movedBodies_;
  std::vector<float> sizeScratch_;
  BroadPhaseGrid staticGrid_;
  bool staticGridStale_ = true;  // a static collider moved, changed, came or went
  std::vector<uint32_t> loose_;  // in index order
  std::vector<std::pair<uint64_t, uint32_t>> orderScratch_;  // QueryStatics: (order, index)
  uint32_t staticLayers_ = 0;    // the layers of the gridded volumes
  BroadPhaseGrid bodyGrid_;
  uint32_t bodyLayers_ = 0;  // the layers of this step's live body colliders
  PairMemory pairs_;  // body pairs, and the static pairs a memo had no room for
  uint32_t stepCount_ = 0;
  std::vector<Contact> newContacts_;
  uint32_t contactSerial_ = 0;  // contacts found in this step
  bool contactsInOrder_ = true;
  std::array<uint32_t, 32> layerMasks_{};
  glm::vec3 gravity_{0.f, -9.81f, 0.f};
  float friction_ = 0.4f;
  uint32_t nextRegistration_ = 1;
  PhysicsStepStats stats_;
};

}  // namespace engine
