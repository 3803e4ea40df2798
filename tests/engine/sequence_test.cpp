// Sequences driven through the real frame: layout (append, join, insert, intervals, nested
// delays), start values read when an item is reached, callback order, loops, ease on the
// sequence's own time, kills with and without completion, kill by target, destroyed targets,
// the refusal of late additions, and sequences that allocate nothing once the manager is warm.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/time.h"
#include "engine/runtime/tweens.h"
#include "engine/tween/tween_manager.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using Trace = std::vector<std::string>;

class SequenceTest : public test::RuntimeTest {
 protected:
  void Frames(int count, double dt = 0.25) {
    for (int i = 0; i < count; ++i) runtime.Frame(dt);
  }
  engine::Transform& NewTransform() { return engine::NewObject("cube").GetTransform(); }
  // Marks an event with the number of frames since the test began.
  std::function<void()> Mark(Trace& trace, std::string label) {
    return [this, &trace, label] { trace.push_back(label + "@" + std::to_string(FrameNow())); };
  }
  int FrameNow() const { return static_cast<int>(engine::Time::FrameCount() - startFrame_); }

 private:
  int64_t startFrame_ = engine::Time::FrameCount();
};

TEST_F(SequenceTest, NestedTweenReadsItsStartWhenReachedAndItsDelayShiftsIt) {
  engine::Transform& t = NewTransform();
  const auto sequence = Tweens::NewSequence()
                            .Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                            .Append(Tweens::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear))
                            // inserted at 0.25, its own 0.25 s delay makes it start at 0.5 and end at 1.5
                            .Insert(0.25f, Tweens::MoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
  t.SetPosition({1, 0, 0});  // after the build: the first item must start from here
  const float xs[] = {1.5f, 2.0f, 3.0f, 4.0f};
  const float ys[] = {0.0f, 0.0f, 0.25f, 0.5f};
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    EXPECT_NEAR(t.Position().x, xs[frame], 1e-5f) << "frame " << frame + 1;
    EXPECT_NEAR(t.Position().y, ys[frame], 1e-5f) << "frame " << frame + 1;
  }
  Frames(2);
  EXPECT_NEAR(t.Position().y, 1.0f, 1e-5f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CallbacksFireOnTheCrossingUpdateInStartThenInsertionOrder) {
  Trace trace;
  Tweens::NewSequence()
      .InsertCallback(0.5f, Mark(trace, "half-1"))
      .InsertCallback(0.0f, Mark(trace, "zero-1"))
      .InsertCallback(0.3f, Mark(trace, "0.3"))
      .InsertCallback(0.5f, Mark(trace, "half-2"))
      .InsertCallback(0.25f, Mark(trace, "quarter"))
      .InsertCallback(0.0f, Mark(trace, "zero-2"))
      .AppendCallback(Mark(trace, "end"))  // at the current end, 0.5
      .OnComplete(Mark(trace, "complete"));
  Frames(4);
  // Frames of 0.25 s: 0 fires on the first update, p fires on the update that reaches it.
  EXPECT_EQ(trace, (Trace{"zero-1@1", "zero-2@1", "quarter@1", "0.3@2", "half-1@2", "half-2@2", "end@2",
                          "complete@2"}));
}

TEST_F(SequenceTest, DelayedKeptSequenceRestartsFromItsBeginning) {
  Trace trace;
  const auto sequence = Tweens::NewSequence()
                            .InsertCallback(0.0f, Mark(trace, "zero"))
                            .InsertCallback(0.25f, Mark(trace, "quarter"))
                            .SetDelay(0.25f)
                            .SetAutoKill(false)
                            .OnComplete(Mark(trace, "complete"));
  Frames(1);  // the delay is reached, not passed
  EXPECT_TRUE(trace.empty());
  Frames(1);  // passed by 0.25: both callbacks in this same update
  EXPECT_EQ(trace, (Trace{"zero@2", "quarter@2", "complete@2"}));
  Frames(2);
  EXPECT_TRUE(sequence.IsActive());
  trace.clear();
  sequence.Restart();
  Frames(2);
  EXPECT_EQ(trace, (Trace{"zero@6", "quarter@6", "complete@6"}));
}

TEST_F(SequenceTest, LayoutOfAppendJoinInsertAndIntervals) {
  struct Case {
    const char* name;
    std::function<void(engine::SequenceHandle, engine::TweenHandle marker, engine::Transform&)> build;
    float duration;
    int markerStartFrame;  // frames of 0.25 s; the marker tween starts on this one
  };
  auto piece = [](engine::Transform& t, float seconds) { return Tweens::MoveZ(t, 1.0f, seconds); };
  const Case cases[] = {
      {"append after interval",
       [&](engine::SequenceHandle s, engine::TweenHandle m, engine::Transform& t) {
         s.Append(piece(t, 0.5f)).AppendInterval(0.25f).Append(m);
       },
       1.25f, 3},  // marker at 0.75: reached by the third update
      {"join the last append",
       [&](engine::SequenceHandle s, engine::TweenHandle m, engine::Transform& t) {
         s.Append(piece(t, 0.5f)).Append(piece(t, 0.5f)).Join(m);
       },
       1.0f, 2},  // marker at 0.5 with the second piece
      {"join a delayed append",
       [&](engine::SequenceHandle s, engine::TweenHandle m, engine::Transform& t) {
         s.Append(piece(t, 0.5f).SetDelay(0.5f)).Join(m);
       },
       1.0f, 2},  // where the piece itself starts: 0 + its 0.5 s delay
      {"join a delayed insert",
       [&](engine::SequenceHandle s, engine::TweenHandle m, engine::Transform& t) {
         s.Insert(0.25f, piece(t, 0.25f).SetDelay(0.5f)).Join(m);
       },
       1.25f, 3},  // marker at 0.75, to 1.25
      {"prepend shifts everything",
       [&](engine::SequenceHandle s, engine::TweenHandle m, engine::Transform&) { s.Append(m).PrependInterval(0.5f); },
       1.0f, 2},
      {"insert past the end",
       [&](engine::SequenceHandle s, engine::TweenHandle m, engine::Transform& t) {
         s.Append(piece(t, 0.25f)).Insert(1.0f, m);
       },
       1.5f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& t = NewTransform();
    engine::Transform& marked = NewTransform();
    int startedAt = -1;
    const auto marker = Tweens::MoveX(marked, 1.0f, 0.5f).OnStart([&] { startedAt = FrameNow(); });
    const auto sequence = Tweens::NewSequence();
    const int before = FrameNow();
    c.build(sequence, marker, t);
    EXPECT_FLOAT_EQ(sequence.Duration(), c.duration);
    Frames(8);
    EXPECT_EQ(startedAt - before, c.markerStartFrame);
  }
}

TEST_F(SequenceTest, LoopsReplayItemsAndCallbacksAndCompleteOnce) {
  struct Case {
    LoopType type;
    std::vector<float> xs;  // after frames 1..8 of 0.25 s
    Trace trace;
  };
  // Two 0.5 s linear pieces: x 0 -> 1, then -> 2; callbacks at 0 and 0.5; two loops.
  const Case cases[] = {
      {LoopType::Restart,
       {0.5f, 1.0f, 1.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f},
       {"start@1", "mid@2", "start@4", "mid@6", "complete@8"}},
      // Backwards on the second cycle: the callbacks fire again as they are crossed.
      {LoopType::Yoyo,
       {0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f},
       {"start@1", "mid@2", "mid@6", "start@8", "complete@8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
    engine::Transform& t = NewTransform();
    Trace trace;
    const int before = FrameNow();
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.0f, [&] { trace.push_back("start@" + std::to_string(FrameNow() - before)); })
        .InsertCallback(0.5f, [&] { trace.push_back("mid@" + std::to_string(FrameNow() - before)); })
        .SetLoops(2, c.type)
        .OnComplete([&] { trace.push_back("complete@" + std::to_string(FrameNow() - before)); });
    for (size_t frame = 0; frame < c.xs.size(); ++frame) {
      Frames(1);
      EXPECT_NEAR(t.LocalPosition().x, c.xs[frame], 1e-5f) << "frame " << frame + 1;
    }
    Frames(4);
    EXPECT_EQ(trace, c.trace);
  }
}

TEST_F(SequenceTest, EaseAppliesToTheSequencesOwnTime) {
  engine::Transform& t = NewTransform();
  Trace trace;
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
      .InsertCallback(0.25f, Mark(trace, "quarter"))
      .SetEase(Ease::InQuad);
  Frames(1);  // sequence time 0.25² = 0.0625
  EXPECT_NEAR(t.LocalPosition().x, 0.0625f, 1e-6f);
  EXPECT_TRUE(trace.empty());
  Frames(1);  // 0.5² = 0.25: the callback is crossed only now
  EXPECT_NEAR(t.LocalPosition().x, 0.25f, 1e-6f);
  EXPECT_EQ(trace, (Trace{"quarter@2"}));
}

TEST_F(SequenceTest, KillAndCompleteOfASequence) {
  struct Case {
    const char* name;
    std::function<void(engine::SequenceHandle)> end;
    glm::vec3 position;  // of a, after the end and more frames
    float scaleOfB;
    Trace trace;
  };
  // After one frame of 0.25 s: a moves x to 2 over 1 s (linear), b scales to 3 alongside;
  // then a rises to y 5; callbacks inside at 0.5 and at the end.
  const Case cases[] = {
      {"kill", [](engine::SequenceHandle s) { s.Kill(false); }, {0.5f, 0, 0}, 1.5f, {"killed"}},
      // Everything lands at its end, the item not yet reached included; inner callbacks stay silent.
      {"kill completing", [](engine::SequenceHandle s) { s.Kill(true); }, {2, 5, 0}, 3.0f, {"complete", "killed"}},
      // Completing with callbacks plays the rest at once, callbacks included.
      {"complete with callbacks", [](engine::SequenceHandle s) { s.Complete(true); }, {2, 5, 0}, 3.0f,
       {"inner", "inner end", "complete", "killed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& a = NewTransform();
    engine::Transform& b = NewTransform();
    Trace trace;
    const auto sequence = Tweens::NewSequence()
                              .Append(Tweens::MoveX(a, 2.0f, 1.0f).SetEase(Ease::Linear))
                              .Join(Tweens::Scale(b, 3.0f, 1.0f).SetEase(Ease::Linear))
                              .Append(Tweens::MoveY(a, 5.0f, 0.5f))
                              .InsertCallback(0.5f, [&] { trace.push_back("inner"); })
                              .AppendCallback([&] { trace.push_back("inner end"); })
                              .OnComplete([&] { trace.push_back("complete"); })
                              .OnKill([&] { trace.push_back("killed"); });
    Frames(1);
    c.end(sequence);
    Frames(6);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_NEAR(a.Position().x, c.position.x, 1e-5f);
    EXPECT_NEAR(a.Position().y, c.position.y, 1e-5f);
    EXPECT_NEAR(b.LocalScale().x, c.scaleOfB, 1e-5f);
    EXPECT_EQ(trace, c.trace);
  }
}

TEST_F(SequenceTest, EndlessSequenceKilledCompletingStaysWhereItIs) {
  engine::Transform& t = NewTransform();
  int completions = 0;
  const auto sequence = Tweens::NewSequence()
                            .Append(Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete([&] { ++completions; });
  Frames(5);  // 1.25 s: on its way back
  sequence.Kill(true);
  Frames(2);
  EXPECT_NEAR(t.LocalPosition().x, 0.75f, 1e-6f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillByTargetMatchesRootTweensOnly) {
  engine::Transform& t = NewTransform();
  auto& owner = engine::NewObject("owner");
  const auto root = Tweens::Scale(t, 2.0f, 1.0f);
  const auto sequence =
      Tweens::NewSequence().Append(Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear)).SetTarget(owner);
  Frames(1);
  EXPECT_EQ(Tweens::Kill(t), 1);  // the scale; the move inside the sequence is the sequence's
  EXPECT_FALSE(root.IsActive());
  Frames(1);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-6f);
  EXPECT_EQ(Tweens::Kill(owner, true), 1);
  EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-6f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, DestroyedNestedTargetEndsTheSequenceQuietly) {
  engine::Transform& a = NewTransform();
  auto& doomed = engine::NewObject("doomed");
  Trace trace;
  const auto sequence = Tweens::NewSequence()
                            .Append(Tweens::LocalMoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear))
                            .Append(Tweens::LocalMoveX(doomed.GetTransform(), 1.0f, 0.5f))
                            .Append(Tweens::LocalMoveY(a, 1.0f, 0.5f))
                            .AppendCallback([&] { trace.push_back("callback"); })
                            .OnComplete([&] { trace.push_back("complete"); })
                            .OnKill([&] { trace.push_back("killed"); });
  Frames(1);
  engine::Destroy(doomed);
  Frames(8);
  EXPECT_EQ(trace, (Trace{"killed"}));
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_NEAR(a.LocalPosition().x, 1.0f, 1e-6f);  // the first piece still ran to its end
  EXPECT_EQ(a.LocalPosition().y, 0.0f);           // nothing after the loss was applied
}

TEST_F(SequenceTest, AdditionsAfterTheFirstUpdateAreRefused) {
  Trace trace;
  engine::Transform& t = NewTransform();
  const auto sequence = Tweens::NewSequence().AppendCallback([&] { trace.push_back("built"); }).AppendInterval(1.0f);
  Frames(1);
  const auto late = Tweens::LocalMoveX(t, 1.0f, 0.25f);
  sequence.AppendCallback([&] { trace.push_back("late"); }).Append(late);
  EXPECT_EQ(log.Count("after its first update"), 2u);
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
  Frames(8);
  EXPECT_EQ(trace, (Trace{"built"}));
  EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-6f);  // the refused tween played on its own
}

// [SECTION] a sequence's whole life allocates nothing once warm

struct SequenceKindCase {
  const char* Name;
  // Lays out and starts a sequence on t; every callback counts into `calls`.
  std::function<void(engine::Transform& t, int& calls)> Start;
  int Calls;  // what one round adds up to
};
void PrintTo(const SequenceKindCase& c, std::ostream* out) { *out << c.Name; }

class SequenceAllocationTest : public SequenceTest, public ::testing::WithParamInterface<SequenceKindCase> {};

TEST_P(SequenceAllocationTest, LayingOutPlayingAndEndingOneAllocatesNothingOnceWarm) {
  engine::Transform& t = NewTransform();
  int calls = 0;
  const auto round = [&] {
    GetParam().Start(t, calls);
    Frames(90, 1.0 / 60);  // longer than any case lasts
  };
  round();  // the warm-up: the item lists lent out have grown to what the case needs
  ASSERT_EQ(calls, GetParam().Calls) << "the sequence played";
  test::CountAllocations allocations;
  round();
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(calls, 2 * GetParam().Calls);
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

// The flight of a merged cube: up, along and down, each its own ease, then the landing.
void Flight(engine::Transform& t, int& calls) {
  Tweens::NewSequence()
      .Insert(0.05f, Tweens::MoveY(t, 2.5f, 0.25f).SetRelative().SetEase(Ease::OutSine))
      .Insert(0.2f, Tweens::MoveZ(t, 0.0f, 0.5f).SetEase(Ease::InCubic))
      .Insert(0.3f, Tweens::MoveY(t, -2.5f, 0.4f).SetRelative().SetEase(Ease::InCubic))
      .OnComplete([&calls] { ++calls; });
}

void AppendJoinIntervalAndCallbacks(engine::Transform& t, int& calls) {
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveX(t, 1.0f, 0.2f).OnComplete([&calls] { ++calls; }))
      .Join(Tweens::Scale(t, 2.0f, 0.2f))
      .AppendInterval(0.1f)
      .AppendCallback([&calls] { ++calls; })
      .InsertCallback(0.05f, [&calls] { ++calls; })
      .PrependInterval(0.1f)
      .OnStart([&calls] { ++calls; })
      .OnKill([&calls] { ++calls; });
}

// Twice the items a lent list has room for at first.
void LongerThanALentListsFirstRoom(engine::Transform& t, int& calls) {
  engine::SequenceHandle sequence = Tweens::NewSequence();
  for (size_t i = 0; i < engine::TweenManager::ItemsPerSequence; ++i)
    sequence.Append(Tweens::MoveX(t, static_cast<float>(i), 0.05f)).AppendCallback([&calls] { ++calls; });
}

void LoopedYoyo(engine::Transform& t, int& calls) {
  Tweens::NewSequence()
      .Append(Tweens::ScaleY(t, 3.0f, 0.2f))
      .AppendCallback([&calls] { ++calls; })
      .SetLoops(4, LoopType::Yoyo)
      .OnComplete([&calls] { ++calls; });
}

void KilledCompletingByItsTargetWhileItPlays(engine::Transform& t, int& calls) {
  Tweens::NewSequence()
      .Append(Tweens::MoveX(t, 3.0f, 1.0f))
      .AppendCallback([&calls] { calls += 100; })  // inner callbacks do not fire on a kill
      .OnComplete([&calls] { ++calls; })
      .SetTarget(t.GetGameObject());
  Tweens::DelayedCall(0.1f, [&t] { Tweens::Kill(t.GetGameObject(), true); }, false);
}

// What a merge adds beside its flights: the merge sound and the sparks of each column.
void SoundAndSparks(engine::Transform&, int& calls) {
  Tweens::NewSequence().InsertCallback(0.5f, [&calls] { ++calls; });
  for (int c = 0; c < 3; ++c)
    Tweens::DelayedCall(0.65f + 0.05f * static_cast<float>(c), [&calls, c] { calls += c >= 0 ? 1 : 0; });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SequenceAllocationTest,
    ::testing::Values(SequenceKindCase{"InsertedFlight", Flight, 1},
                      SequenceKindCase{"AppendJoinIntervalAndCallbacks", AppendJoinIntervalAndCallbacks, 5},
                      SequenceKindCase{"LongerThanALentListsFirstRoom", LongerThanALentListsFirstRoom,
                                       static_cast<int>(engine::TweenManager::ItemsPerSequence)},
                      // The callback fires on the forward legs only.
                      SequenceKindCase{"LoopedYoyo", LoopedYoyo, 3},
                      SequenceKindCase{"KilledCompletingByItsTargetWhileItPlays",
                                       KilledCompletingByItsTargetWhileItPlays, 1},
                      SequenceKindCase{"MergeSoundAndSparksOfThreeColumns", SoundAndSparks, 4}),
    [](const ::testing::TestParamInfo<SequenceKindCase>& param) { return std::string(param.param.Name); });

}  // namespace
