// The settings card, opened from the HUD's settings control in the real game scene and used
// through its own controls: the sound and vibration toggles (stored at once, copied into the
// run-time settings, icons tinted), the publisher's privacy screen, the maker's two pages, the
// close control, and the developer control's long press on both sides of its hold time.

#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/prefs.h"
#include "engine/services/recording_url_opener.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/dialogs/settings_dialog.h"
#include "game/gameflow/g_mgr.h"
#include "game/persistence/storage.h"
#include "game/scenes/dialog_templates.h"
#include "game/util/const.h"
#include "game/util/game_settings.h"
#include "game/util/korvex_constants.h"
#include "tests/game/hud_fixture.h"

namespace {

using game::DialogTemplates;
using game::SettingsDialog;
using game::Storage;

// The HUD fixture extended for the card. A test calls OpenMenu first, then Open for the card, then
// Use to press a control on it, so everything is driven through the same controls a player
// touches.
class SettingsTest : public test::HudTest {
 protected:
  // Installed in the constructor, before a test body opens the scene, so that page requests end up
  // in a call list. The fixture keeps just a pointer to the opener; the services own it.
  SettingsTest() { urls = &engine::Services::Install<engine::RecordingUrlOpener>(); }

  // The menu's settings control, pressed; the card has animated in.
  SettingsDialog& Open() {
    // EXPECT_ rather than ASSERT_, because a fatal assertion needs a void function and this one
    // returns the card.
    EXPECT_TRUE(TapNamed("SettingsButton"));
    SettingsDialog* card = Shown<SettingsDialog>();
    EXPECT_TRUE(card && card->IsActive());
    return *card;
  }
  // Hands over the card's own object along with the name, so that the control meant is the one on
  // the card.
  bool Use(SettingsDialog& card, const char* control) { return TapNamed(control, &card.GetGameObject()); }

  // Read from the Const asset at each call rather than kept in the fixture, so the expectations
  // follow whatever tints the asset holds.
  static engine::Color Active() { return game::Const::Colors().settings_icon_active; }
  static engine::Color Inactive() { return game::Const::Colors().settings_icon_inactive; }
  // The run-time copy, as opposed to Storage. It needs the GameSettings singleton to exist, so
  // call it after OpenMenu.
  static game::GameSettings& Settings() { return *game::GameSettings::Instance(); }

  engine::RecordingUrlOpener* urls = nullptr;
};

TEST_F(SettingsTest, TheTogglesAreStoredAtOnceAndTintTheirIcons) {
  OpenMenu();
  SettingsDialog& card = Open();
  ASSERT_NE(Active(), Inactive()) << "the two tints must tell the states apart";
  // Nothing was stored beforehand, so both settings stand at their default, which is on.
  EXPECT_EQ(card.soundIcon->Color, Active());
  EXPECT_EQ(card.vibrationIcon->Color, Active());

  ASSERT_TRUE(Use(card, DialogTemplates::kSoundButton));
  EXPECT_FALSE(Storage::SoundEnabled.Get()) << "stored with the card still open";
  EXPECT_FALSE(Settings().SoundEnabled);
  EXPECT_EQ(card.soundIcon->Color, Inactive());
  // Catches a control wired to the wrong setting, or a press that writes both.
  EXPECT_TRUE(Storage::VibrationEnabled.Get()) << "the other setting stays";

  ASSERT_TRUE(Use(card, DialogTemplates::kVibrationButton));
  EXPECT_FALSE(Storage::VibrationEnabled.Get());
  EXPECT_FALSE(Settings().VibrationEnabled);
  EXPECT_EQ(card.vibrationIcon->Color, Inactive());

  // The second press must bring the sound back in all three places: store, run-time copy and tint.
  // A control that merely switches off would pass everything above.
  ASSERT_TRUE(Use(card, DialogTemplates::kSoundButton));
  EXPECT_TRUE(Storage::SoundEnabled.Get());
  EXPECT_TRUE(Settings().SoundEnabled);
  EXPECT_EQ(card.soundIcon->Color, Active());
}

TEST_F(SettingsTest, OpeningTheCardPaintsTheIconsFromTheSettingsAsTheyAreNow) {
  OpenMenu();
  // Just the run-time copy changes here; the store still says true. The false read from the store
  // below can therefore come from nothing but the opening of the card, which copies run-time
  // values into the store and not the other way round.
  Settings().SoundEnabled = false;  // changed elsewhere than on the card
  SettingsDialog& card = Open();
  EXPECT_EQ(card.soundIcon->Color, Inactive());
  EXPECT_EQ(card.vibrationIcon->Color, Active());
  EXPECT_FALSE(Storage::SoundEnabled.Get()) << "and the store follows the run-time copy";
}

TEST_F(SettingsTest, TheMakersPagesOpenInTheBrowser) {
  OpenMenu();
  SettingsDialog& card = Open();
  ASSERT_TRUE(Use(card, DialogTemplates::kLikeUsButton));
  ASSERT_TRUE(Use(card, DialogTemplates::kWebsiteButton));
  // Fatal, because the lines below index the first two calls. The order of the two presses above
  // decides which is which.
  ASSERT_EQ(urls->Calls().Count("Open"), 2u);
  EXPECT_EQ(urls->Calls().All()[0].Args[0], game::KorvexConstants::KORVEX_FB_PAGE_URL());
  EXPECT_EQ(urls->Calls().All()[1].Args[0], game::KorvexConstants::KORVEX_WEBSITE_URL() + "download.html");
  // Pins the joined text. The comparison above builds its expectation from the same constant as
  // the game, so it would agree with a wrong base address too.
  EXPECT_EQ(urls->Calls().All()[1].Args[0], "https://korvex.example/download.html") << "from content/links.json";
}

TEST_F(SettingsTest, ThePrivacyScreenBringsTheCrossPromotionBackOnlyAfterTheLevelEnded) {
  OpenMenu();
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "level ended" : "level not ended");
    SettingsDialog& card = Open();
    // Cleared after the card has opened, so the counts cover the privacy screen of this round and
    // nothing from the opening or the round before.
    sdk->Calls().Clear();
    ASSERT_TRUE(Use(card, DialogTemplates::kPrivacyButton));
    EXPECT_EQ(sdk->Calls().Count("HideCrossPromotion"), 1u);
    EXPECT_EQ(sdk->Calls().Count("ShowPrivacySettings"), 1u);
    // Set between the opening and the closing of the privacy screen. In the second round the flag
    // is still false when the screen opens, so the cross promotion comes back only if the flag is
    // read at the closing.
    game::GMgr::Instance()->LevelEnded = ended;
    sdk->ClosePrivacySettings();
    EXPECT_EQ(sdk->Calls().Count("ShowCrossPromotion"), ended ? 1u : 0u);
    // Closing is also what readies the next round, which opens the card from the HUD again.
    ASSERT_TRUE(Use(card, DialogTemplates::kCloseButton));
    EXPECT_FALSE(Dialogs().AreThereActiveDialogs()) << "the close control closes the card";
  }
}

struct HoldCase {
  const char* Name;
  int Stored;     // "DeveloperModeForcedByUserKey" before; -1: never stored
  float Seconds;  // how long the finger stays down on the developer control
  // The stored mode expected after the release. A key that is still absent reads as 0 here.
  int After;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.Name; }

class SettingsHoldTest : public SettingsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SettingsHoldTest, TheDeveloperControlFlipsTheDeveloperModeOnlyWhenHeldLongEnough) {
  const HoldCase c = GetParam();
  // Stored before the menu opens, so the scene is built with it in place. With -1 the key stays
  // absent, which covers a first flip starting from the default.
  if (c.Stored >= 0) engine::Prefs::SetInt(SettingsDialog::kDeveloperModeKey, c.Stored);
  OpenMenu();
  SettingsDialog& card = Open();
  const engine::UiRect* control = test::FindUi(DialogTemplates::kDeveloperButton, &card.GetGameObject());
  ASSERT_NE(control, nullptr);
  // Looked at just past the hold time (while a notice would still float), then held on.
  const float firstLook = std::min(c.Seconds, SettingsDialog::kDeveloperHoldSeconds + 0.2f);
  Press(control->ScreenPivot());
  // With a hold time of 3 s, the 7.0 s case looks first at 3.2 s and holds on for 3.8 s more; the
  // 3.1 s case is looked at after its full 3.1 s and has nothing left to hold.
  runtime.RunFor(firstLook);
  // An absent key counts as 0: -1 to 0 is no flip, while -1 to 1 and 1 to 0 are.
  const bool flipped = c.After != (c.Stored < 0 ? 0 : c.Stored);
  const engine::UiRect* message = test::FindUi("FloatingMessage");
  EXPECT_EQ(message != nullptr, flipped);
  // The 7.0 s case has room for two full hold times, so a flip that repeated would end at 0
  // instead of 1.
  runtime.RunFor(c.Seconds - firstLook);
  Release();
  runtime.RunFor(0.3);

  EXPECT_EQ(engine::Prefs::GetInt(SettingsDialog::kDeveloperModeKey, 0), c.After) << "flipped once at most";
  if (flipped && message) {
    const std::string notice = "DeveloperModeForced set to " + std::to_string(c.After);
    EXPECT_EQ(message->GetGameObject().GetComponent<engine::UiText>()->Text, notice);
    EXPECT_EQ(engine::Log::Enabled(), c.After == 1) << "the engine's log follows the mode";
    EXPECT_EQ(log.Count(notice), c.After == 1 ? 1u : 0u) << "said in the log while it is on";
  }
  EXPECT_TRUE(card.IsActive()) << "the card stays open";
}

// The 2.9 s and 3.1 s cases close in on the hold time from both sides, and the flip is tried from
// an absent key, from 0 and from 1.
INSTANTIATE_TEST_SUITE_P(Holds, SettingsHoldTest,
                         ::testing::Values(HoldCase{"ATapChangesNothing", -1, 0.0f, 0},
                                           HoldCase{"ReleasedJustBeforeThreeSecondsChangesNothing", 0, 2.9f, 0},
                                           HoldCase{"HeldJustPastThreeSecondsTurnsItOn", -1, 3.1f, 1},
                                           HoldCase{"HeldPastThreeSecondsTurnsItOff", 1, 3.1f, 0},
                                           HoldCase{"HeldOnAndOnFlipsItOnce", 0, 7.0f, 1}),
                         [](const ::testing::TestParamInfo<HoldCase>& param) { return std::string(param.param.Name); });

TEST_F(SettingsTest, AClickOnTheDeveloperControlWithinOneFrameArmsNothing) {
  OpenMenu();
  SettingsDialog& card = Open();
  const engine::UiRect* control = test::FindUi(DialogTemplates::kDeveloperButton, &card.GetGameObject());
  ASSERT_NE(control, nullptr);
  Input().InjectMouseMove(control->ScreenPivot());
  // No frame runs between the press and the release, so both reach the control in the same frame.
  // The run that follows is longer than the hold time: a timer armed by the press and missed by
  // the release would go off within it.
  Input().InjectMouseButton(0, true);
  Input().InjectMouseButton(0, false);
  runtime.RunFor(4.0);
  EXPECT_EQ(engine::Prefs::GetInt(SettingsDialog::kDeveloperModeKey, 0), 0);
  EXPECT_EQ(test::FindUi("FloatingMessage"), nullptr);
}

}  // namespace
