// Component lifecycle and object destruction, driven frame by frame.

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

// Drives objects and components through frames and checks which hooks run, in what order and how
// often. Recorder and the small components further down append "tag.hook" strings to this shared
// log, and the tests compare the whole log or count its entries. LifecycleTest empties it before
// each test, and some tests clear it again halfway to look at one step alone. Looker keeps its own
// list instead, as it asks whether a destroyed object can still be found at several points of one
// frame. The last tests look at the world's update lists and the order they give.
std::vector<std::string> gEvents;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  // Logs before running the callback, so whatever the callback causes to be logged stands after
  // this entry.
  void Update() override {
    Record("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override {
    Record("OnDestroy");
    if (onDestroy) onDestroy();
  }
  // Both callbacks are optional. They let a test spawn or destroy things from inside a hook, where
  // the timing rules matter.
  std::function<void()> onUpdate;
  std::function<void()> onDestroy;

 private:
  void Record(const char* what) { gEvents.push_back(tag_ + "." + what); }
  std::string tag_;
};

class LifecycleTest : public test::RuntimeTest {
 protected:
  // GoogleTest builds a new fixture for each test, but the log is global and would otherwise still
  // hold the entries of the test before.
  LifecycleTest() { gEvents.clear(); }
  // Counts exact matches, so "c.Start" has to be the full tag and hook.
  size_t CountOf(const std::string& e) const { return static_cast<size_t>(std::count(gEvents.begin(), gEvents.end(), e)); }
};

// The first check comes before a frame has run, so Awake and OnEnable must have happened inside
// AddComponent. Start waits for the first frame and does not come back in the second.
TEST_F(LifecycleTest, AwakeAndEnableRunInsideCreationStartBeforeFirstUpdate) {
  auto& go = engine::NewObject("a");
  go.AddComponent<Recorder>("a");
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  runtime.RunFrames(2);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsOnceBeforeItsFirstUpdateNextFrame) {
  auto& spawner = engine::NewObject("spawner").AddComponent<Recorder>("s");
  bool spawned = false;
  spawner.onUpdate = [&] {
    // Update runs in all four frames; without this guard each would add another child and the
    // counts below would be wrong.
    if (spawned) return;
    spawned = true;
    engine::NewObject("child").AddComponent<Recorder>("c");
  };
  runtime.RunFrames(1);
  EXPECT_EQ(CountOf("c.Start"), 0u);
  EXPECT_EQ(CountOf("c.Update"), 0u);
  runtime.RunFrames(3);
  EXPECT_EQ(CountOf("c.Start"), 1u);
  // The child is made during frame 1 and is left out of it, so the three frames after that give
  // one Start and three Updates.
  EXPECT_EQ(CountOf("c.Update"), 3u);
  auto start = std::find(gEvents.begin(), gEvents.end(), "c.Start");
  auto firstUpdate = std::find(gEvents.begin(), gEvents.end(), "c.Update");
  // Both iterators point into the same vector, so the smaller one is the earlier entry. A missing
  // Start would be end() and fail this.
  EXPECT_LT(start, firstUpdate);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndStartsOnce) {
  auto& go = engine::NewObject("a");
  // Has to come before AddComponent: on an active object Awake would run at once.
  go.SetActive(false);
  go.AddComponent<Recorder>("a");
  runtime.RunFrames(2);
  EXPECT_TRUE(gEvents.empty());
  go.SetActive(true);
  runtime.RunFrames(1);
  // Off and on again with no frame between. Both hooks must still run, which gives two OnEnable
  // and one OnDisable in total, while Awake and Start stay at one.
  go.SetActive(false);
  go.SetActive(true);
  runtime.RunFrames(1);
  EXPECT_EQ(CountOf("a.Awake"), 1u);
  EXPECT_EQ(CountOf("a.Start"), 1u);
  EXPECT_EQ(CountOf("a.OnEnable"), 2u);
  EXPECT_EQ(CountOf("a.OnDisable"), 1u);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
  auto& parent = engine::NewObject("p");
  auto& child = engine::NewObject("c", &parent.GetTransform());
  child.AddComponent<Recorder>("c");
  runtime.RunFrames(1);
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag is untouched by its parent; only the combined answer changes. That is how
  // it comes back when the parent does.
  EXPECT_TRUE(child.ActiveSelf());
  gEvents.clear();
  runtime.RunFrames(2);
  EXPECT_TRUE(gEvents.empty());
  parent.SetActive(true);
  // No frame runs between SetActive and this check, so OnEnable is called from within SetActive.
  // The child gets no second Awake.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedObjectAnswersUntilFrameEndThenItsRefReadsNone) {
  auto& go = engine::NewObject("doomed");
  go.AddComponent<Recorder>("d");
  Ref<GameObject> ref = &go;
  Ref<Recorder> compRef = go.GetComponent<Recorder>();
  runtime.RunFrames(1);

  auto& killer = engine::NewObject("killer").AddComponent<Recorder>("k");
  bool seenAfterDestroy = false;
  killer.onUpdate = [&] {
    if (!ref) return;
    engine::Destroy(*ref);
    // Asked after Destroy in the same Update: the handle still reads as set and the name is
    // intact, with IsDestroying as the sign that it is going.
    seenAfterDestroy = ref && ref->IsDestroying() && ref->Name() == "doomed";
  };
  runtime.RunFrames(1);
  EXPECT_TRUE(seenAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(CountOf("d.OnDisable"), 1u);
  EXPECT_EQ(CountOf("d.OnDestroy"), 1u);

  // Slots are reused; the old handle must not come back to life.
  for (int i = 0; i < 50; ++i) engine::NewObject("new");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
}

// [SECTION] a destroyed object answers until the destruction step

struct Target : Component {};

// Destroys something in its Update, then looks for the target right after, in LateUpdate and
// at the end of the frame: "where:" then 1 or 0 for GetComponent on the target's object,
// GetComponentInChildren from the parent, FindObjectOfType and FindObjectsOfType.
struct Looker : Component {
  std::function<void()> destroy;
  Ref<GameObject> parent;
  Ref<GameObject> target;
  std::vector<std::string> seen;
  bool armed = false;

  void Update() override {
    if (!destroy) return;
    // Empties the member first and then calls what it held, so the destruction happens once and
    // later Updates return at the check above.
    std::exchange(destroy, nullptr)();
    armed = true;
    Look("update");
    // Waits for the end of this same frame, after LateUpdate, to take the third look.
    StartRoutine(LookAtEndOfFrame());
  }
  void LateUpdate() override {
    if (armed) Look("late");
  }
  engine::Routine LookAtEndOfFrame() {
    co_await engine::EndOfFrame();
    Look("eof");
    // Stops LateUpdate from adding entries in later frames.
    armed = false;
  }
  void Look(const std::string& where) {
    auto bit = [](bool found) { return found ? "1" : "0"; };
    // Each handle is tested before it is used, so a Ref that reads none gives 0 instead of being
    // followed. The last digit asks for exactly one target in the list, not merely a non-empty
    // one.
    seen.push_back(where + ":" + bit(target && target->GetComponent<Target>()) +
                   bit(parent && parent->GetComponentInChildren<Target>()) + bit(engine::FindObjectOfType<Target>()) +
                   bit(engine::FindObjectsOfType<Target>().size() == 1));
  }
};

// A plain function pointer is enough because the lambdas in the cases capture nothing. Both
// objects are passed in, and each case destroys the one it is about.
struct DestroyCase {
  const char* name;
  void (*destroy)(GameObject& parent, GameObject& target);
};
// Test listings and failures name the case, not its bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter from WithParamInterface, since TestWithParam would bring in a second test
// base class next to LifecycleTest.
class DestroyedAnswersTest : public LifecycleTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedAnswersTest, LaterCodeInTheFrameStillFindsItAndNothingDoesAfterwards) {
  auto& parent = engine::NewObject("parent");
  auto& target = engine::NewObject("target", &parent.GetTransform());
  target.AddComponent<Target>();
  auto& looker = engine::NewObject("looker").AddComponent<Looker>();
  looker.parent = &parent;
  looker.target = &target;
  // A frame with destroy still empty: Looker's Update returns early and records nothing.
  runtime.RunFrames(1);

  // Pointers, because capturing the references by value would copy the objects themselves.
  GameObject* parentObject = &parent;
  GameObject* targetObject = &target;
  looker.destroy = [=, kind = GetParam().destroy] { kind(*parentObject, *targetObject); };
  runtime.RunFrames(1);
  EXPECT_EQ(looker.seen, (std::vector<std::string>{"update:1111", "late:1111", "eof:1111"}));

  looker.seen.clear();
  // Called directly, outside a frame, after the destruction step. If only the component was
  // destroyed, both handles are still set and the zeros come from the lookups; if the parent was,
  // the handles read none.
  looker.Look("next");
  EXPECT_EQ(looker.seen, (std::vector<std::string>{"next:0000"}));
}

INSTANTIATE_TEST_SUITE_P(
    Destroyed, DestroyedAnswersTest,
    ::testing::Values(DestroyCase{"TheObject", [](GameObject&, GameObject& doomed) { engine::Destroy(doomed); }},
                      DestroyCase{"TheComponent",
                                  [](GameObject&, GameObject& owner) { engine::Destroy(*owner.GetComponent<Target>()); }},
                      DestroyCase{"ItsParent", [](GameObject& doomed, GameObject&) { engine::Destroy(doomed); }}),
    [](const ::testing::TestParamInfo<DestroyCase>& c) { return std::string(c.param.name); });

TEST_F(LifecycleTest, ChildrenGoWithTheirParentChildrenFirstHooksOnce) {
  auto& parent = engine::NewObject("p");
  parent.AddComponent<Recorder>("p");
  auto& child = engine::NewObject("c", &parent.GetTransform());
  child.AddComponent<Recorder>("c");
  Ref<GameObject> childRef = &child;
  runtime.RunFrames(1);
  gEvents.clear();
  engine::Destroy(parent);
  engine::Destroy(child);  // already going: must not run its hooks twice
  engine::Destroy(parent);
  runtime.RunFrames(1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(CountOf("c.OnDestroy"), 1u);
  EXPECT_EQ(CountOf("p.OnDestroy"), 1u);
  auto c = std::find(gEvents.begin(), gEvents.end(), "c.OnDestroy");
  auto p = std::find(gEvents.begin(), gEvents.end(), "p.OnDestroy");
  // The child's hook comes first, so a parent's OnDestroy runs after those of its children.
  EXPECT_LT(c, p);
  EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyIsHandledInTheSameFrame) {
  auto& first = engine::NewObject("first").AddComponent<Recorder>("1");
  auto& second = engine::NewObject("second");
  second.AddComponent<Recorder>("2");
  Ref<GameObject> secondRef = &second;
  // Runs during the destruction step, so the second object is added while that step is under way.
  // The single frame below must still finish it, and the repeated request for the first object
  // must not run its hook again.
  first.onDestroy = [&] {
    engine::Destroy(secondRef);
    engine::Destroy(first.GetGameObject());  // itself, again
  };
  runtime.RunFrames(1);
  engine::Destroy(first.GetGameObject());
  runtime.RunFrames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(CountOf("1.OnDestroy"), 1u);
  EXPECT_EQ(CountOf("2.OnDestroy"), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  auto& go = engine::NewObject("a");
  auto& rec = go.AddComponent<Recorder>("a");
  Ref<Recorder> ref = &rec;
  engine::Destroy(rec);
  // Destroying a component is deferred like destroying an object: the handle holds until the frame
  // ends, and the object stays without it.
  EXPECT_TRUE(ref);
  runtime.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(CountOf("a.OnDestroy"), 1u);
}

// The builder logs between its steps, so the expected list shows that no Awake runs while the tree
// is being built. Afterwards the hooks run object by object, root first, each with Awake then
// OnEnable.
TEST_F(LifecycleTest, TemplateBuildAwakesAfterTheWholeTreeIsBuilt) {
  runtime.GetTemplates().Register("Tower", [](GameObject& root) {
    auto& rec = root.AddComponent<Recorder>("root");
    (void)rec;
    gEvents.push_back("built-root");
    auto& top = engine::NewObject("Top", &root.GetTransform());
    top.AddComponent<Recorder>("top");
    gEvents.push_back("built-top");
  });
  auto* tower = engine::Instantiate("Tower", glm::vec3(2, 0, 4));
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"built-root", "built-top", "root.Awake", "root.OnEnable",
                                               "top.Awake", "top.OnEnable"}));
  // Top was given no local position, so its world position is that of the root.
  EXPECT_EQ(tower->GetTransform().Find("Top")->Position(), glm::vec3(2, 0, 4));
  EXPECT_NE(tower->GetComponentInChildren<Recorder>(), nullptr);
  // An unknown template gives null and a log entry that names it.
  EXPECT_EQ(engine::Instantiate("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(LifecycleTest, SceneLoadDestroysAllButSurvivorsAndNotifies) {
  std::vector<std::string> loaded;
  runtime.GetScenes().Register("Next", [] { engine::NewObject("fromNext"); });
  runtime.GetScenes().SceneLoaded.Add(nullptr, "t", [&](const std::string& n) { loaded.push_back(n); });
  Ref<GameObject> gone = &engine::NewObject("gone");
  auto& keeper = engine::NewObject("keeper");
  keeper.DontDestroyOnLoad();
  // Not marked itself: it survives because its parent was marked.
  Ref<GameObject> keptChild = &engine::NewObject("keptChild", &keeper.GetTransform());
  // True means the scene is registered and the load accepted. The switch happens as the frame
  // ends, which is why the old object is still there on the next check.
  EXPECT_TRUE(engine::LoadScene("Next"));
  EXPECT_TRUE(gone);  // not before the frame ends
  runtime.RunFrames(1);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(keptChild);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
  EXPECT_EQ(runtime.GetScenes().ActiveScene(), "Next");
  EXPECT_FALSE(engine::LoadScene("Missing"));
}

// [SECTION] who is updated

// The hook is declared one class up; the component added is the class below it.
struct TickingBase : Component {
  // Logs through the virtual Tag, so a TickingLeaf running this inherited hook writes
  // "leaf.Update".
  void Update() override { gEvents.push_back(Tag() + ".Update"); }
  void LateUpdate() override { gEvents.push_back(Tag() + ".LateUpdate"); }
  virtual std::string Tag() const { return "base"; }
};
struct TickingLeaf final : TickingBase {
  std::string Tag() const override { return "leaf"; }
};
struct StartOnly : Component {
  void Start() override { gEvents.push_back("startOnly.Start"); }
};
struct LateOnly : Component {
  void LateUpdate() override { gEvents.push_back("late.LateUpdate"); }
};
class HiddenUpdate : public Component {
  // Private on purpose of the case: access is checked against the type named in a call, so a call
  // through the base still reaches this override.
  void Update() override { gEvents.push_back("hidden.Update"); }
};

struct UpdateListCase {
  const char* Name;
  std::function<void(GameObject&)> Add;
  // The sizes expected of the world's two lists while this object is the only one alive.
  size_t Updates, LateUpdates;
};

TEST_F(LifecycleTest, OnlyComponentsWithTheirOwnUpdateOrLateUpdateAreInTheUpdateLists) {
  const UpdateListCase cases[] = {
      {"a bare object (its transform)", [](GameObject&) {}, 0, 0},
      {"Start only", [](GameObject& go) { go.AddComponent<StartOnly>(); }, 0, 0},
      {"Update and LateUpdate", [](GameObject& go) { go.AddComponent<Recorder>("r"); }, 1, 1},
      {"LateUpdate only", [](GameObject& go) { go.AddComponent<LateOnly>(); }, 0, 1},
      {"hooks declared by an intermediate base", [](GameObject& go) { go.AddComponent<TickingLeaf>(); }, 1, 1},
      {"a private Update", [](GameObject& go) { go.AddComponent<HiddenUpdate>(); }, 1, 0},
  };
  engine::World& world = runtime.GetWorld();
  for (const auto& c : cases) {
    GameObject& go = engine::NewObject(c.Name);
    c.Add(go);
    // Read right after adding, with no frame run, so a component has to enter the lists when it is
    // added and not at its Start.
    EXPECT_EQ(world.UpdateListSize(), c.Updates) << c.Name;
    EXPECT_EQ(world.LateUpdateListSize(), c.LateUpdates) << c.Name;
    engine::Destroy(go);
    runtime.RunFrames(1);
    // Also what lets the next case start from empty lists and compare plain sizes.
    EXPECT_EQ(world.UpdateListSize(), 0u) << c.Name << ": destroyed";
    EXPECT_EQ(world.LateUpdateListSize(), 0u) << c.Name << ": destroyed";
  }
}

TEST_F(LifecycleTest, InheritedAndPrivateHooksRunInCreationOrderAmongTheOthers) {
  engine::NewObject("a").AddComponent<TickingLeaf>();
  GameObject& b = engine::NewObject("b");
  b.AddComponent<StartOnly>();
  b.AddComponent<HiddenUpdate>();
  engine::NewObject("c").AddComponent<LateOnly>();
  engine::NewObject("d").AddComponent<TickingBase>();
  runtime.RunFrames(1);
  // All Updates run before the first LateUpdate, and within each the order is that of creation,
  // whichever object or base class a hook belongs to. StartOnly shows up just once, for its Start.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"startOnly.Start", "leaf.Update", "hidden.Update", "base.Update",
                                               "leaf.LateUpdate", "late.LateUpdate", "base.LateUpdate"}));
  // A component added later to the first object comes after everything made before it.
  engine::FindObjectOfType<TickingLeaf>()->GetGameObject().AddComponent<Recorder>("later");
  // This frame takes the new component's Start out of the way; the log is then cleared so that the
  // next frame shows updates alone.
  runtime.RunFrames(1);
  gEvents.clear();
  runtime.RunFrames(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"leaf.Update", "hidden.Update", "base.Update", "later.Update",
                                               "leaf.LateUpdate", "late.LateUpdate", "base.LateUpdate",
                                               "later.LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  auto& hidden = engine::NewObject("hidden");
  hidden.AddComponent<Recorder>("h");
  hidden.SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  // Passing true includes inactive objects, so the same hidden component is now found.
  EXPECT_NE(engine::FindObjectOfType<Recorder>(true), nullptr);
  engine::NewObject("shown").AddComponent<Recorder>("s");
  // Two Recorders exist, but the one on the hidden object is not counted.
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
}

}  // namespace
