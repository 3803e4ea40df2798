// Multicast notifications: order, snapshots, identity, and destruction inside a handler.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/notification.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Notification;

// Each handler logs its own word, so a test can tell which member function ran. The out pointer
// must be set before the first invoke that reaches a listener, because both handlers write through
// it.
struct Listener : engine::Component {
  std::vector<std::string>* out = nullptr;
  void OnPing() { out->push_back("member"); }
  void OnOther() { out->push_back("other"); }
};

class NotificationTest : public test::RuntimeTest {
 protected:
  Notification<> ping;
  std::vector<std::string> out;
  // The handler keeps its own copy of s but reaches out through the fixture, so a test can clear
  // the log between invokes and keep its subscriptions.
  auto Push(std::string s) {
    return [this, s] { out.push_back(s); };
  }
};

TEST_F(NotificationTest, RunsInSubscriptionOrderAndTwiceWhenAddedTwice) {
  ping.Add(nullptr, "a", Push("a"));
  ping.Add(nullptr, "b", Push("b"));
  ping.Add(nullptr, "a", Push("a"));
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(NotificationTest, RemoveTakesTheLastOccurrenceAndIgnoresAbsentHandlers) {
  // Both "a" entries share one key but log different text, which shows which of them Remove took.
  ping.Add(nullptr, "a", Push("a1"));
  ping.Add(nullptr, "b", Push("b"));
  ping.Add(nullptr, "a", Push("a2"));
  ping.Remove(nullptr, "a");
  ping.Remove(nullptr, "missing");
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b"}));
}

TEST_F(NotificationTest, RemoveThenAddSubscribesOnce) {
  for (int i = 0; i < 3; ++i) {
    // On the first pass the key is absent and this must do nothing. Each later pass takes out the
    // entry the pass before it added, so three passes leave one entry, not three.
    ping.Remove(nullptr, "a");
    ping.Add(nullptr, "a", Push("a"));
  }
  ping.Invoke();
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(NotificationTest, ChangesDuringAnInvokeAffectOnlyTheNextOne) {
  ping.Add(nullptr, "first", [&] {
    out.push_back("first");
    ping.Remove(nullptr, "second");
    ping.Add(nullptr, "third", Push("third"));
  });
  ping.Add(nullptr, "second", Push("second"));
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
  out.clear();
  // The list is now first, third. This run adds another third, which has to wait for a further
  // invoke, so the log holds it once.
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"first", "third"}));
}

struct DuringInvokeCase {
  const char* Name;
  std::function<void(Notification<>&)> Change;
  // Now is the log of the invoke in which b makes its change, Next the log of the one after it.
  std::vector<std::string> Now, Next;
};

// The list is a1, b, a2 (a1 and a2 under the one key "a"); b changes it the first time it runs.
TEST_F(NotificationTest, EachChangeMadeDuringAnInvokeWaitsForTheNextOne) {
  const DuringInvokeCase cases[] = {
      {"removing a takes its last occurrence", [](Notification<>& n) { n.Remove(nullptr, "a"); },
       {"a1", "b", "a2"}, {"a1", "b"}},
      {"removing the running handler", [](Notification<>& n) { n.Remove(nullptr, "b"); }, {"a1", "b", "a2"},
       {"a1", "a2"}},
      {"adding", [this](Notification<>& n) { n.Add(nullptr, "c", Push("c")); }, {"a1", "b", "a2"},
       {"a1", "b", "a2", "c"}},
      {"removing, then adding the same key",
       [this](Notification<>& n) {
         n.Remove(nullptr, "a");
         n.Add(nullptr, "a", Push("a3"));
       },
       {"a1", "b", "a2"}, {"a1", "b", "a3"}},
      {"removing twice",
       [](Notification<>& n) {
         n.Remove(nullptr, "a");
         // The first call takes a2 and this one a1, so only b is left.
         n.Remove(nullptr, "a");
       },
       {"a1", "b", "a2"}, {"b"}},
      {"clearing", [](Notification<>& n) { n.Clear(); }, {"a1", "b", "a2"}, {}},
  };
  for (const auto& c : cases) {
    Notification<> n;
    out.clear();
    // Keeps the change to a single run of b; otherwise the second invoke would apply it again.
    bool changed = false;
    n.Add(nullptr, "a", Push("a1"));
    n.Add(nullptr, "b", [&] {
      out.push_back("b");
      if (changed) return;
      changed = true;
      c.Change(n);
    });
    n.Add(nullptr, "a", Push("a2"));
    n.Invoke();
    EXPECT_EQ(out, c.Now) << c.Name;
    // The list itself has already changed here, although the invoke just finished ran all its old
    // entries: after clearing, the count is 0 while the log still shows a1, b, a2.
    EXPECT_EQ(n.Count(), c.Next.size()) << c.Name;
    out.clear();
    n.Invoke();
    EXPECT_EQ(out, c.Next) << c.Name;
  }
}

TEST_F(NotificationTest, AnInvokeInsideAHandlerSeesTheListAsItIsThen) {
  bool nested = false;
  ping.Add(nullptr, "outer", [&] {
    out.push_back("outer");
    // The inner invoke runs this handler again; without the flag it would recurse without end.
    if (nested) return;
    nested = true;
    ping.Remove(nullptr, "late");
    ping.Add(nullptr, "new", Push("new"));
    ping.Invoke();  // runs outer and new, not late
    ping.Remove(nullptr, "new");  // after the inner invoke: the outer one never had it
  });
  ping.Add(nullptr, "late", Push("late"));
  ping.Invoke();
  // The second "outer" and "new" come from the inner invoke. The outer one then goes on to late,
  // which was in its list when it began.
  EXPECT_EQ(out, (std::vector<std::string>{"outer", "outer", "new", "late"}));
  out.clear();
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"outer"}));
}

TEST_F(NotificationTest, RaisingAndUnsubscribingTouchNoHeap) {
  auto& a = engine::NewObject("a").AddComponent<Listener>();
  a.out = &out;
  // Room for the six entries logged below, so that growth of the log is not counted as an
  // allocation.
  out.reserve(16);
  Notification<int> n;
  int sum = 0;
  n.Add(nullptr, "sum", [&](int v) { sum += v; });
  ping.Add(&a, &Listener::OnPing);
  ping.Add(&a, &Listener::OnOther);
  // Created after the objects, subscriptions and reserve, so that only the invokes and removals
  // count.
  test::CountAllocations count;
  for (int i = 0; i < 3; ++i) {
    ping.Invoke();
    n.Invoke(i);
  }
  ping.Remove(&a, &Listener::OnOther);
  ping.Remove(&a, &Listener::OnOther);  // absent by now
  ping.Remove(nullptr, "missing");
  EXPECT_EQ(count.Count(), 0u);
  EXPECT_EQ(out.size(), 6u);
  // The loop passes 0, 1 and 2.
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(ping.Count(), 1u);
}

TEST_F(NotificationTest, MemberHandlersAreIdentifiedByOwnerAndFunction) {
  auto& a = engine::NewObject("a").AddComponent<Listener>();
  auto& b = engine::NewObject("b").AddComponent<Listener>();
  a.out = b.out = &out;
  ping.Add(&a, &Listener::OnPing);
  ping.Add(&a, &Listener::OnOther);
  ping.Add(&b, &Listener::OnPing);
  // Must leave both near matches: the same owner with OnOther, and the same function on b.
  ping.Remove(&a, &Listener::OnPing);
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"other", "member"}));
}

TEST_F(NotificationTest, HandlerMayDestroyItsOwnerWhichUnsubscribesOnDestroy) {
  struct SelfDestroyer : engine::Component {
    Notification<>* source = nullptr;
    // Points to a counter outside the component, so the test can still read it once the component
    // is gone.
    int* calls = nullptr;
    void OnEnable() override {}
    void Fire() {
      ++*calls;
      engine::Destroy(GetGameObject());
    }
    // Names the same owner and function as the Add below, the pair that identifies the entry.
    void OnDestroy() override { source->Remove(this, &SelfDestroyer::Fire); }
  };
  int calls = 0;
  auto& d = engine::NewObject("d").AddComponent<SelfDestroyer>();
  d.source = &ping;
  d.calls = &calls;
  ping.Add(&d, &SelfDestroyer::Fire);
  ping.Invoke();
  ping.Invoke();  // still there until the frame ends
  // The frame carries out the destruction, and OnDestroy then empties the list.
  runtime.RunFrames(1);
  EXPECT_EQ(ping.Count(), 0u);
  ping.Invoke();
  EXPECT_EQ(calls, 2);
}

TEST_F(NotificationTest, ArgumentsReachEveryHandler) {
  Notification<int, const std::string&> n;
  int sum = 0;
  n.Add(nullptr, "x", [&](int v, const std::string& s) { sum += v + static_cast<int>(s.size()); });
  n.Add(nullptr, "y", [&](int v, const std::string&) { sum += v; });
  n.Invoke(3, "ab");
  // x adds 3 plus the length 2, y adds 3.
  EXPECT_EQ(sum, 8);
}

}  // namespace
