// Multicast notifications: order, snapshots, identity, and destruction inside a handler.

#include <string>
#include <vector>

#include "engine/core/notification.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Notification;

struct Listener : engine::Component {
  std::vector<std::string>* out = nullptr;
  void OnPing() { out->push_back("member"); }
  void OnOther() { out->push_back("other"); }
};

class NotificationTest : public test::RuntimeTest {
 protected:
  Notification<> ping;
  std::vector<std::string> out;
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
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"first", "third"}));
}

TEST_F(NotificationTest, MemberHandlersAreIdentifiedByOwnerAndFunction) {
  auto& a = engine::NewObject("a").AddComponent<Listener>();
  auto& b = engine::NewObject("b").AddComponent<Listener>();
  a.out = b.out = &out;
  ping.Add(&a, &Listener::OnPing);
  ping.Add(&a, &Listener::OnOther);
  ping.Add(&b, &Listener::OnPing);
  ping.Remove(&a, &Listener::OnPing);
  ping.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"other", "member"}));
}

TEST_F(NotificationTest, HandlerMayDestroyItsOwnerWhichUnsubscribesOnDestroy) {
  struct SelfDestroyer : engine::Component {
    Notification<>* source = nullptr;
    int* calls = nullptr;
    void OnEnable() override {}
    void Fire() {
      ++*calls;
      engine::Destroy(GetGameObject());
    }
    void OnDestroy() override { source->Remove(this, &SelfDestroyer::Fire); }
  };
  int calls = 0;
  auto& d = engine::NewObject("d").AddComponent<SelfDestroyer>();
  d.source = &ping;
  d.calls = &calls;
  ping.Add(&d, &SelfDestroyer::Fire);
  ping.Invoke();
  ping.Invoke();  // still there until the frame ends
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
  EXPECT_EQ(sum, 8);
}

}  // namespace
