// One physics step of a crowded board: 5,000 marching units (kinematic body and a trigger
// ball of radius 0.15) in the seven lanes x = 0, 2, ..., 12, moving 0.05 along +z per frame,
// against 70 trigger cubes of size 1.6 on a 7 x 10 board at (2x, 0, 2y). Units ignore each
// other through the layer matrix, as the game sets it up. A second benchmark runs whole
// frames with the units moved by their own Update, to show the physics share of a frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"

namespace {

constexpr int kUnits = 5000;
constexpr int kLanes = 7;
constexpr float kStep = 0.05f;
constexpr float kLaneStart = -1.f;
constexpr float kLaneLength = 22.f;  // the board spans z -0.8 .. 18.8; units wrap round past it

struct ContactCounter : engine::Component {
  long* contacts = nullptr;
  void OnTriggerEnter(engine::Collider&) override { ++*contacts; }
};

// Walks up the lane and starts again at its foot, teleported rather than swept back.
struct March : engine::Component {
  engine::SphereCollider* ball = nullptr;
  void Update() override { Advance(); }
  void Advance() {
    engine::Transform& transform = GetTransform();
    glm::vec3 p = transform.Position();
    p.z += kStep;
    if (p.z > kLaneStart + kLaneLength) {
      p.z -= kLaneLength;
      ball->ResetMotion();
    }
    transform.SetPosition(p);
  }
};

struct Board {
  std::vector<March*> units;
  long contacts = 0;
};

void BuildBoard(Board& board) {
  const int unitLayer = engine::LayerMask::NameToLayer("Unit");
  engine::Runtime::Current().GetPhysics().SetLayerCollision(unitLayer, unitLayer, false);
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 10; ++y) {
      engine::GameObject& cube = engine::NewObject("cube");
      cube.SetLayer("Cube");
      cube.GetTransform().SetPosition({2.f * static_cast<float>(x), 0.f, 2.f * static_cast<float>(y)});
      auto& box = cube.AddComponent<engine::BoxCollider>();
      box.SetSize(glm::vec3(1.6f));
      box.SetTrigger(true);
      cube.AddComponent<ContactCounter>().contacts = &board.contacts;
    }
  }
  const int perLane = kUnits / kLanes + 1;
  for (int i = 0; i < kUnits; ++i) {
    engine::GameObject& unit = engine::NewObject("unit");
    unit.SetLayer(unitLayer);
    const float lane = 2.f * static_cast<float>(i % kLanes);
    const float z = kLaneStart + kLaneLength * static_cast<float>(i / kLanes) / static_cast<float>(perLane);
    unit.GetTransform().SetPosition({lane, 0.f, z});
    unit.AddComponent<engine::Rigidbody>().SetKinematic(true);
    auto& ball = unit.AddComponent<engine::SphereCollider>();
    ball.SetRadius(0.15f);
    ball.SetTrigger(true);
    auto& march = unit.AddComponent<March>();
    march.ball = &ball;
    board.units.push_back(&march);
  }
}

void BM_PhysicsStep5000Units(benchmark::State& state) {
  engine::Runtime runtime;
  Board board;
  BuildBoard(board);
  for (auto* u : board.units) u->SetEnabled(false);  // moved by the loop below, outside the timing
  engine::PhysicsWorld& physics = runtime.GetPhysics();
  for (int i = 0; i < 60; ++i) {
    for (auto* u : board.units) u->Advance();
    physics.Step(1.f / 60.f);
  }
  board.contacts = 0;
  for (auto _ : state) {
    for (auto* u : board.units) u->Advance();
    // Timed by hand: pausing the benchmark's own clock costs more than a step's small parts.
    const auto start = std::chrono::steady_clock::now();
    physics.Step(1.f / 60.f);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["cube_contacts_per_step"] =
      benchmark::Counter(static_cast<double>(board.contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep5000Units)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Frame5000MarchingUnits(benchmark::State& state) {
  engine::Runtime runtime;
  Board board;
  BuildBoard(board);
  runtime.RunFrames(60);
  for (auto _ : state) runtime.Frame(engine::Runtime::kFixedStep);
}
BENCHMARK(BM_Frame5000MarchingUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
