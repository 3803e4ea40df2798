// The dialog framework in the real game scene: dialogs made by type from the "Dialogs"
// templates, shown one at a time from a first-in-first-out queue over the dimmed background,
// the five ways of animating in and out, Hide(true) closing within the call, hiding during
// the in-animation, the back key and the tap on the background (which close only a dialog
// that says so), and the question dialog with an empty answer.

#include <ostream>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/dialog_background.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/message_dialog.h"
#include "game/gameflow/g_mgr.h"
#include "game/scenes/dialog_templates.h"
#include "tests/game/hud_fixture.h"

namespace {

using game::BaseDialog;
using game::DialogAnimationType;
using game::DialogMgr;

// A dialog that writes down every step it goes through, as "<name> <step>".
class JournalDialog : public BaseDialog {
 public:
  // Not owned: it points at the fixture's list. While it is null, the steps are simply not written
  // down.
  std::vector<std::string>* journal = nullptr;
  std::string name;

  // The journal and the name must already be set when this runs, or "#1 created" would be missing
  // from the expected list. RegisterJournal's callback sets them.
  void OnCreate() override { Note("created"); }
  void InAnimationStarted() override {
    BaseDialog::InAnimationStarted();
    Note("in started");
  }
  void InAnimationEnded() override {
    BaseDialog::InAnimationEnded();
    Note("in ended");
  }
  void OutAnimationStarted() override {
    BaseDialog::OutAnimationStarted();
    Note("out started");
  }
  // Notes first and calls the base last, the other way round from the three steps above, so the
  // entry is in the journal before the base goes on to finish the dialog.
  void OutAnimationEnded() override {
    Note("out ended");
    BaseDialog::OutAnimationEnded();
  }

 private:
  void Note(const char* step) {
    if (journal) journal->push_back(name + " " + step);
  }
};

// Indexed by the numeric value of DialogAnimationType, so the names must stay in the enum's order.
// A type without a name here fails to compile, since the index is evaluated at compile time.
constexpr const char* kAnimatedNames[] = {"FadeDialog", "MoveBotDialog", "ScaleDialog", "MoveFromLeftDialog",
                                         "MoveFromTopDialog"};

template <DialogAnimationType Type>
class AnimatedDialog final : public JournalDialog {
 public:
  static constexpr const char* kTemplateName = kAnimatedNames[static_cast<int>(Type)];
  DialogAnimationType GetAnimationType() const override { return Type; }
};
using FadeDialog = AnimatedDialog<DialogAnimationType::FADE>;
using ScaleDialog = AnimatedDialog<DialogAnimationType::SCALE>;

class BackClosingDialog final : public JournalDialog {
 public:
  static constexpr const char* kTemplateName = "BackClosingDialog";
  // One answer covers both ways of dismissing: DialogBackTest closes this dialog with the back key
  // and with a tap on the background.
  bool HidesOnBackClicked() const override { return true; }
};

class DialogFrameworkTest : public test::HudTest {
 protected:
  // The test's dialogs join the game's own in the folder before the scene lists it.
  void SetUp() override {
    RegisterJournal<FadeDialog>();
    RegisterJournal<AnimatedDialog<DialogAnimationType::MOVE_BOT>>();
    RegisterJournal<ScaleDialog>();
    RegisterJournal<AnimatedDialog<DialogAnimationType::MOVE_FROM_LEFT>>();
    RegisterJournal<AnimatedDialog<DialogAnimationType::MOVE_FROM_TOP>>();
    RegisterJournal<BackClosingDialog>();
    OpenMenu();
  }

  template <class T>
  void RegisterJournal() {
    // The callback keeps a pointer to the fixture and to its journal, so the dialogs it sets up
    // must not outlive the test.
    RegisterDialog<T>([this](engine::GameObject& root, T& dialog) {
      // The rect and the group are what the animations work on: position is read from the first,
      // alpha and tap handling from the second.
      root.AddComponent<engine::UiRect>().Stretch();
      root.AddComponent<engine::UiGroup>();
      dialog.journal = &journal;
      // The counter is shared by all the dialog types, so the numbers follow the order of making:
      // a ScaleDialog and then a FadeDialog are "#1" and "#2".
      dialog.name = "#" + std::to_string(++made);
    });
  }

  // Made and shown; its name in the journal is "#<n>", n counting the dialogs made.
  template <class T>
  T& ShowNew() {
    T* dialog = DialogMgr::CreateAndWait<T>();
    EXPECT_NE(dialog, nullptr);
    // Making a dialog doesn't show it. Show either puts it up at once or leaves it in the queue.
    // The returned reference holds only while the dialog lives, so tests that let one close keep
    // it in a Ref, which turns false once it is destroyed.
    dialog->Show();
    return *dialog;
  }

  static game::DialogBackground& Background() { return *Dialogs().dialogBackground.Get(); }
  static float Dim() { return Background().background->Color.a; }
  static bool BackgroundCatchesTaps() { return Background().background->RaycastTarget; }
  // All three are needed: a dialog can be made but still waiting, or already marked for
  // destruction while its object can still be read in the same frame.
  static bool Shows(const BaseDialog& dialog) {
    return dialog.IsActive() && dialog.GetGameObject().ActiveInHierarchy() && !dialog.IsDestroying();
  }

  std::vector<std::string> journal;
  int made = 0;
};

// [SECTION] one at a time

TEST_F(DialogFrameworkTest, ADialogAskedForWhileOneIsUpWaitsAndTheBackgroundStaysDimmedBetween) {
  const engine::Ref<ScaleDialog> first = &ShowNew<ScaleDialog>();
  // Long enough for both the in-animation and the background's 0.35 s fade to finish.
  runtime.RunFor(0.5);
  EXPECT_TRUE(Dialogs().AreThereActiveDialogs());
  EXPECT_FLOAT_EQ(Dim(), 0.6f) << "faded in over 0.35 s";
  EXPECT_TRUE(BackgroundCatchesTaps());

  const engine::Ref<ScaleDialog> second = &ShowNew<ScaleDialog>();
  runtime.RunFrames(1);
  EXPECT_FALSE(second->GetGameObject().ActiveSelf()) << "waits, made but not shown";
  EXPECT_EQ(Dialogs().QueuedDialogs(), 1u);

  first->Hide(false);
  runtime.RunFor(0.1);
  EXPECT_TRUE(Shows(*first)) << "the first one is still animating out";
  EXPECT_FALSE(second->IsActive());
  // 0.1 s and 0.15 s make 0.25 s, just past the 0.2 s out-animation, so the first dialog is gone
  // and the second has only begun to come in.
  runtime.RunFor(0.15);
  EXPECT_FALSE(first) << "closed and gone";
  EXPECT_TRUE(Shows(*second)) << "shown when the first one's out-animation ended";
  EXPECT_FLOAT_EQ(Dim(), 0.6f) << "the background never cleared in between";
  EXPECT_TRUE(Dialogs().AreThereActiveDialogs());

  runtime.RunFor(0.3);
  second->Hide(false);
  runtime.RunFor(0.25);
  EXPECT_FALSE(second);
  EXPECT_FALSE(Dialogs().AreThereActiveDialogs()) << "the last one has closed";
  EXPECT_FALSE(BackgroundCatchesTaps()) << "taps reach the game again at once";
  // The second dialog took 0.2 s of the 0.25 s to leave, so the background has had only about 0.05
  // s of its 0.35 s fade and must be strictly between the two ends.
  const float fading = Dim();
  EXPECT_GT(fading, 0.0f);
  EXPECT_LT(fading, 0.6f) << "fading out over 0.35 s";
  runtime.RunFor(0.4);
  EXPECT_FLOAT_EQ(Dim(), 0.0f);
  // "#2 created" stands before "#1 out started" because the second dialog was made while the first
  // was up, but "#2 in started" may come only after "#1 out ended".
  EXPECT_EQ(journal, (std::vector<std::string>{"#1 created", "#1 in started", "#1 in ended", "#2 created",
                                               "#1 out started", "#1 out ended", "#2 in started", "#2 in ended",
                                               "#2 out started", "#2 out ended"}));
}

TEST_F(DialogFrameworkTest, OfTwoAskedForInOneFrameTheFirstIsShownAndTheSecondWaits) {
  ScaleDialog& first = ShowNew<ScaleDialog>();
  FadeDialog& second = ShowNew<FadeDialog>();
  // No frame has run yet: Show itself decides which dialog is current and which one waits.
  EXPECT_EQ(Dialogs().CurrentDialog(), &first);
  EXPECT_TRUE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(Dialogs().QueuedDialogs(), 1u);
  runtime.RunFor(0.5);
  EXPECT_FALSE(second.GetGameObject().ActiveSelf());
}

TEST_F(DialogFrameworkTest, HideImmediatelyClosesWithinTheCallAndShowsTheNextOne) {
  ScaleDialog& first = ShowNew<ScaleDialog>();
  ScaleDialog& second = ShowNew<ScaleDialog>();
  runtime.RunFor(0.5);
  // Drops the steps of making and coming in, so the list below holds only what Hide(true) causes.
  journal.clear();

  first.Hide(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"#1 out started", "#1 out ended"}));
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(first.IsDestroying()) << "destroyed within the call";
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  // The destroyed dialog can still be examined here because no frame has run since the call. After
  // one, the reference could no longer be used.
  EXPECT_EQ(first.GetTransform().Parent(), nullptr) << "taken off the canvas";
  EXPECT_EQ(Dialogs().CurrentDialog(), &second);
  EXPECT_TRUE(second.IsActive()) << "the next one is shown before Hide returns";
  EXPECT_EQ(Dialogs().QueuedDialogs(), 0u);
}

TEST_F(DialogFrameworkTest, HidingDuringTheInAnimationEndsItAndThenPlaysTheWholeOutAnimation) {
  const engine::Ref<ScaleDialog> dialog = &ShowNew<ScaleDialog>();
  // Only 0.05 s in, so the in-animation is certainly still playing when Hide comes.
  runtime.RunFor(0.05);
  ASSERT_TRUE(dialog->inSequence.IsPlaying());
  dialog->Hide(false);
  EXPECT_FALSE(dialog->inSequence.IsActive()) << "the in-animation is over";
  runtime.RunFor(0.15);
  EXPECT_TRUE(Shows(*dialog)) << "the out-animation takes its whole 0.2 s";
  EXPECT_FALSE(dialog->canvasGroup()->Interactable) << "its controls never came alive";
  // Brings the time since Hide to 0.25 s, past the full 0.2 s. Being interrupted early doesn't
  // shorten the way out.
  runtime.RunFor(0.1);
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(Dialogs().AreThereActiveDialogs());
  // There is no "in ended" entry: Hide stops the in-animation without running its end step, which
  // is also why the controls were never switched on.
  EXPECT_EQ(journal, (std::vector<std::string>{"#1 created", "#1 in started", "#1 out started", "#1 out ended"}));
}

TEST_F(DialogFrameworkTest, AShownDialogDestroyedWithoutClosingLetsTheNextOneUp) {
  ScaleDialog& gone = ShowNew<ScaleDialog>();
  ScaleDialog& next = ShowNew<ScaleDialog>();
  runtime.RunFor(0.3);
  engine::Destroy(gone.GetGameObject());  // its scene code took it away, as no dialog should
  // Nobody called Hide, so the manager has to notice the loss by itself. The frames let the
  // destruction go through and the queue move on.
  runtime.RunFrames(2);
  EXPECT_TRUE(next.IsActive()) << "the queue goes on";
  next.Hide(true);
  runtime.RunFrames(2);
  EXPECT_FALSE(Dialogs().AreThereActiveDialogs()) << "and the board is free again";
}

// [SECTION] the five animations

struct AnimationCase {
  const char* Name;
  DialogAnimationType Type;
  glm::vec2 Hiding;   // in reference units of the 1080 x 1920 canvas, from its centre
  glm::vec2 Showing;
  // Only the direction from Showing to this point is tested, not the exact arrival, since the
  // dialog is destroyed when the animation ends. MoveBot goes back the way it came, while
  // MoveFromLeft and MoveFromTop carry on across the screen.
  glm::vec2 OutTo;    // where it is when the out-animation ends
  float StartAlpha;   // right after it is made
};
void PrintTo(const AnimationCase& c, std::ostream* out) { *out << c.Name; }

class DialogAnimationTest : public DialogFrameworkTest, public ::testing::WithParamInterface<AnimationCase> {
 protected:
  // Turns the run-time type of the case into the matching template instance. The last type leaves
  // the switch by break, so the function ends in a return whatever the value.
  BaseDialog& ShowOfType(DialogAnimationType type) {
    switch (type) {
      case DialogAnimationType::FADE: return ShowNew<FadeDialog>();
      case DialogAnimationType::MOVE_BOT: return ShowNew<AnimatedDialog<DialogAnimationType::MOVE_BOT>>();
      case DialogAnimationType::SCALE: return ShowNew<ScaleDialog>();
      case DialogAnimationType::MOVE_FROM_LEFT: return ShowNew<AnimatedDialog<DialogAnimationType::MOVE_FROM_LEFT>>();
      case DialogAnimationType::MOVE_FROM_TOP: break;
    }
    return ShowNew<AnimatedDialog<DialogAnimationType::MOVE_FROM_TOP>>();
  }
};

TEST_P(DialogAnimationTest, ComesInAndGoesOut) {
  const AnimationCase c = GetParam();
  const engine::Ref<BaseDialog> dialog = &ShowOfType(c.Type);
  // These refer to components of the dialog itself and go with it, so nothing may read them after
  // the last wait of this test.
  const engine::UiRect& rect = *dialog->layoutRect();
  const engine::UiGroup& group = *dialog->canvasGroup();
  EXPECT_EQ(glm::vec2(dialog->hidingPosition), c.Hiding);
  EXPECT_EQ(glm::vec2(dialog->showingPosition), c.Showing);
  EXPECT_EQ(dialog->hidingPosition.z, 0.0f);
  // Checked before any frame runs, so it shows the state set up by making and showing. Only the
  // fade starts transparent.
  EXPECT_FLOAT_EQ(group.Alpha, c.StartAlpha);
  EXPECT_EQ(rect.AnchoredPosition, c.Hiding) << "starts from its hiding place";

  runtime.RunFrames(1);
  EXPECT_TRUE(group.BlocksRaycasts) << "catches taps while it comes in";
  EXPECT_FALSE(group.Interactable) << "but its controls wait";
  EXPECT_FALSE(dialog->backButtonHideAvailable);
  // Together with the frame before it, this outlasts the in-animation, so position, alpha and
  // scale must have reached their exact end values.
  runtime.RunFor(0.25);
  EXPECT_EQ(rect.AnchoredPosition, c.Showing);
  EXPECT_FLOAT_EQ(group.Alpha, 1.0f);
  EXPECT_NEAR(dialog->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(group.Interactable);
  EXPECT_TRUE(dialog->backButtonHideAvailable);

  dialog->Hide(false);
  runtime.RunFrames(1);
  EXPECT_FALSE(group.BlocksRaycasts) << "lets taps through while it goes";
  EXPECT_FALSE(group.Interactable);
  runtime.RunFor(0.1);
  ASSERT_TRUE(dialog && dialog->IsActive()) << "half-way out";
  // For the fade and the scale this is the zero vector, so the dot product below could never be
  // positive. That is why those two types are judged by alpha and by scale instead.
  const glm::vec2 way = c.OutTo - c.Showing;
  if (c.Type == DialogAnimationType::FADE) {
    EXPECT_LT(group.Alpha, 1.0f);
  } else if (c.Type == DialogAnimationType::SCALE) {
    EXPECT_GT(dialog->GetTransform().LocalScale().x, 1.0f) << "grows a touch";
    EXPECT_FLOAT_EQ(group.Alpha, 1.0f) << "and does not fade";
  } else {
    // A positive dot product means movement towards OutTo. MoveFromLeft at x = 540, for example,
    // gives 540 * 1080, while slipping back to the left would make it negative.
    EXPECT_GT(glm::dot(rect.AnchoredPosition - c.Showing, way), 0.0f) << "on its way out";
  }
  runtime.RunFor(0.15);
  EXPECT_FALSE(dialog) << "closed at the end of its 0.2 s";
}

INSTANTIATE_TEST_SUITE_P(
    Types, DialogAnimationTest,
    ::testing::Values(AnimationCase{"Fade", DialogAnimationType::FADE, {0, 0}, {0, 0}, {0, 0}, 0.0f},
                      AnimationCase{"MoveBot", DialogAnimationType::MOVE_BOT, {0, -1920}, {0, 0}, {0, -1920}, 1.0f},
                      AnimationCase{"Scale", DialogAnimationType::SCALE, {0, 0}, {0, 0}, {0, 0}, 1.0f},
                      AnimationCase{"MoveFromLeft", DialogAnimationType::MOVE_FROM_LEFT, {-1080, 0}, {0, 0}, {1080, 0},
                                    1.0f},
                      AnimationCase{"MoveFromTop", DialogAnimationType::MOVE_FROM_TOP, {0, 1920}, {0, 0}, {0, -1920},
                                    1.0f}),
    [](const ::testing::TestParamInfo<AnimationCase>& param) { return std::string(param.param.Name); });

// [SECTION] back key and background

struct BackCase {
  const char* Name;
  bool ClosingDialog;  // the test's dialog that closes on the back key, or the game's question
  bool ByKey;          // the back key, or a tap on the dimmed background
  bool Waited;         // after the in-animation, or during it
  bool Closes;
};
void PrintTo(const BackCase& c, std::ostream* out) { *out << c.Name; }

class DialogBackTest : public DialogFrameworkTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(DialogBackTest, BackKeyAndBackgroundTap) {
  const BackCase c = GetParam();
  // A Ref, because in the closing cases the dialog is destroyed before the checks. The test for
  // null comes first there, and a destroyed dialog counts as not active.
  engine::Ref<BaseDialog> dialog;
  if (c.ClosingDialog) {
    dialog = &ShowNew<BackClosingDialog>();
  } else {
    auto* question = DialogMgr::CreateAndWait<game::MessageDialog>();
    ASSERT_NE(question, nullptr);
    question->Initialize("Restart", "Do you want to restart the game?", {}, {});
    question->Show();
    dialog = question;
  }
  // 0.3 s is past the in-animation and 0.05 s is well inside it.
  runtime.RunFor(c.Waited ? 0.3 : 0.05);
  if (c.ByKey) {
    Input().InjectKey(engine::KeyCode::Escape, true);
    runtime.RunFrames(1);
    Input().InjectKey(engine::KeyCode::Escape, false);
  } else {
    TapAt({40.0f, 40.0f});  // a corner of the screen, far from any card
  }
  // Longer than the 0.2 s out-animation, so a dialog that was told to close is gone. In the early
  // case it also shows that a press during the in-animation is dropped and not carried out later.
  runtime.RunFor(0.3);
  EXPECT_EQ(dialog && dialog->IsActive(), !c.Closes);
  EXPECT_EQ(Dialogs().AreThereActiveDialogs(), !c.Closes);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogBackTest,
    ::testing::Values(BackCase{"TheGamesQuestionStaysOnTheBackKey", false, true, true, false},
                      BackCase{"TheGamesQuestionStaysOnATapBesideIt", false, false, true, false},
                      BackCase{"ADialogThatSaysSoClosesOnTheBackKey", true, true, true, true},
                      BackCase{"ADialogThatSaysSoClosesOnATapBesideIt", true, false, true, true},
                      BackCase{"NotWhileItIsStillComingIn", true, true, false, false}),
    [](const ::testing::TestParamInfo<BackCase>& param) { return std::string(param.param.Name); });

// [SECTION] the question

TEST_F(DialogFrameworkTest, AQuestionWithAnEmptyAnswerStaysOpenWhenThatAnswerIsPressed) {
  int yes = 0;
  auto* question = DialogMgr::CreateAndWait<game::MessageDialog>();
  ASSERT_NE(question, nullptr);
  // The first answer counts its presses through a reference to the local variable, and the second
  // is left empty.
  question->Initialize("Exit", "Do you want to exit to menu?", [&yes] { ++yes; }, {});
  question->Show();
  runtime.RunFor(0.3);
  EXPECT_EQ(question->title->Text, "Exit");
  EXPECT_EQ(question->message->Text, "Do you want to exit to menu?");

  // The search is limited to this question's own object, so a button of the same name elsewhere in
  // the scene can't be hit.
  ASSERT_TRUE(TapNamed(game::DialogTemplates::kNoButton, &question->GetGameObject()));
  // Ample time for an out-animation, so a dialog that had begun to hide would be gone by the next
  // check.
  runtime.RunFor(0.5);
  EXPECT_TRUE(question->IsActive()) << "no answer, no hiding";
  ASSERT_TRUE(TapNamed(game::DialogTemplates::kYesButton, &question->GetGameObject()));
  EXPECT_EQ(yes, 1) << "its buttons still answer";
  EXPECT_TRUE(question->IsActive()) << "the answer does not hide it either";
}

TEST_F(DialogFrameworkTest, AQuestionClosedAfterTheLevelEndedBringsTheCrossPromotionBack) {
  // Both states run in one scene. The first question is closed before the second is made, so the
  // second is shown at once and doesn't wait in the queue.
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "level ended" : "level in play");
    game::GMgr::Instance()->LevelEnded = ended;
    auto* question = DialogMgr::CreateAndWait<game::MessageDialog>();
    ASSERT_NE(question, nullptr);
    question->Show();
    runtime.RunFor(0.3);
    // Forgets the calls made so far, so the count covers only what closing the question does.
    sdk->Calls().Clear();
    // Hiding immediately closes the dialog within the call, so the recorded calls can be checked
    // without running a frame.
    question->Hide(true);
    EXPECT_EQ(sdk->Calls().Count("ShowCrossPromotion"), ended ? 1u : 0u);
  }
}

TEST_F(DialogFrameworkTest, ClearingTheQueueClosesTheWaitingDialogsAndKeepsTheShownOne) {
  ScaleDialog& shown = ShowNew<ScaleDialog>();
  ScaleDialog& waiting = ShowNew<ScaleDialog>();
  FadeDialog& last = ShowNew<FadeDialog>();
  // Clearing acts within the call: both waiting dialogs are marked for destruction before any
  // frame runs, though neither was ever shown.
  Dialogs().ClearQueue();
  EXPECT_TRUE(waiting.IsDestroying());
  EXPECT_TRUE(last.IsDestroying());
  EXPECT_EQ(Dialogs().QueuedDialogs(), 0u);
  EXPECT_TRUE(shown.IsActive());
  EXPECT_TRUE(Dialogs().AreThereActiveDialogs()) << "the board stays held behind the shown one";
  // With the queue empty nothing takes the shown dialog's place, so closing it frees the board at
  // once.
  shown.Hide(true);
  EXPECT_FALSE(Dialogs().AreThereActiveDialogs());
}

}  // namespace
