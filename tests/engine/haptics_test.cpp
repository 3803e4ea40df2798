// Haptics on rumble motors: how presets, transients and continuous haptics become rumbles,
// the first motor that is there playing them, and calls dropped and counted when none is.
// Then the SDL backend's controller rumble against a virtual game controller that SDL itself
// drives, plugged in and pulled out.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/rumble.h"
#include "engine/services/rumble_haptics.h"
#if KORVEX_HAS_SDL
#include <SDL.h>

#include "engine/backend/sdl/sdl_controller_rumble.h"
#include "engine/backend/sdl/sdl_haptics.h"
#endif

namespace {

using engine::HapticPreset;
using engine::Rumble;

// [SECTION] rumbles

struct TransientCase {
  const char* Name;
  float Intensity;
  float Sharpness;
  // Low and high motor speed from 0 to 1, then the length in milliseconds.
  Rumble Expected;
};
void PrintTo(const TransientCase& c, std::ostream* out) { *out << c.Name; }

class TransientRumbleTest : public ::testing::TestWithParam<TransientCase> {};

TEST_P(TransientRumbleTest, IntensityIsStrengthAndSharpnessMovesItToTheQuickMotor) {
  const Rumble rumble = Rumble::ForTransient(GetParam().Intensity, GetParam().Sharpness);
  // The speeds are floats and get a small tolerance; the length is a whole number and must match
  // exactly.
  EXPECT_NEAR(rumble.Low, GetParam().Expected.Low, 1e-5f);
  EXPECT_NEAR(rumble.High, GetParam().Expected.High, 1e-5f);
  EXPECT_EQ(rumble.Milliseconds, GetParam().Expected.Milliseconds);
}

// The cases fit Low = intensity * (1 - 0.7 * sharpness), High = intensity * (0.3 + 0.7 *
// sharpness) and 70 - 40 * sharpness milliseconds, with both inputs held to 0..1 first. HalfWay
// gives 0.4 * 0.65 = 0.26 on both motors for 50 ms. At intensity 0 the length still follows the
// sharpness: 70 - 24 = 46 ms.
INSTANTIATE_TEST_SUITE_P(
    Taps, TransientRumbleTest,
    ::testing::Values(TransientCase{"FullAndDull", 1.0f, 0.0f, {1.0f, 0.3f, 70}},
                      TransientCase{"FullAndSharp", 1.0f, 1.0f, {0.3f, 1.0f, 30}},
                      TransientCase{"HalfWay", 0.4f, 0.5f, {0.26f, 0.26f, 50}},
                      TransientCase{"Nothing", 0.0f, 0.6f, {0.0f, 0.0f, 46}},
                      TransientCase{"TooStrongIsFull", 1.5f, 1.0f, {0.3f, 1.0f, 30}},
                      TransientCase{"BelowZeroIsNothing", -0.2f, 0.0f, {0.0f, 0.0f, 70}},
                      TransientCase{"TooSharpIsSharpest", 1.0f, 2.0f, {0.3f, 1.0f, 30}}),
    [](const ::testing::TestParamInfo<TransientCase>& param) { return std::string(param.param.Name); });

TEST(RumbleTest, PresetsRangeFromALightTickToALongHeavyBuzz) {
  const std::vector<HapticPreset> impacts{HapticPreset::Selection, HapticPreset::LightImpact,
                                          HapticPreset::MediumImpact, HapticPreset::HeavyImpact};
  // Compares each impact with the one before it, so the list must stay ordered from light to
  // heavy. Strength has to grow at each step, while the length may stay the same.
  for (size_t i = 1; i < impacts.size(); ++i) {
    const Rumble lighter = Rumble::ForPreset(impacts[i - 1]);
    const Rumble heavier = Rumble::ForPreset(impacts[i]);
    EXPECT_LT(lighter.Strength(), heavier.Strength()) << engine::HapticPresetName(impacts[i]);
    EXPECT_LE(lighter.Milliseconds, heavier.Milliseconds) << engine::HapticPresetName(impacts[i]);
  }
  // Written out by hand: a new preset is covered only once it is added here.
  for (HapticPreset preset : {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning,
                              HapticPreset::Failure, HapticPreset::LightImpact, HapticPreset::MediumImpact,
                              HapticPreset::HeavyImpact, HapticPreset::Rigid, HapticPreset::Soft}) {
    const Rumble rumble = Rumble::ForPreset(preset);
    EXPECT_GT(rumble.Strength(), 0.0f) << engine::HapticPresetName(preset);
    EXPECT_LE(rumble.Strength(), 1.0f) << engine::HapticPresetName(preset);
    EXPECT_GE(rumble.Milliseconds, Rumble::kShortestMs) << engine::HapticPresetName(preset);
  }
  EXPECT_GT(Rumble::ForPreset(HapticPreset::Failure).Milliseconds, Rumble::ForPreset(HapticPreset::Success).Milliseconds);
}

TEST(RumbleTest, AContinuousHapticHoldsForItsTimeWithinTheLongestRumble) {
  // Seconds become milliseconds, and the motors are mixed as for a tap of the same intensity and
  // sharpness.
  EXPECT_EQ(Rumble::ForContinuous(1.0f, 0.0f, 1.5f), (Rumble{1.0f, 0.3f, 1500}));
  EXPECT_EQ(Rumble::ForContinuous(1.0f, 0.0f, 60.0f).Milliseconds, Rumble::kLongestMs);
  // A negative time must end at 0; converted straight to an unsigned length it could come out as a
  // huge one.
  EXPECT_EQ(Rumble::ForContinuous(1.0f, 0.0f, -1.0f).Milliseconds, 0u);
}

// [SECTION] haptics on motors

struct MotorLog {
  std::vector<Rumble> Plays;
  int Stops = 0;
};

class FakeMotor final : public engine::RumbleMotor {
 public:
  // Keeps references to the flag and the log, so both must outlive the motor.
  FakeMotor(bool& there, MotorLog& log) : there_(there), log_(log) {}
  // Reads the flag at each call, which lets a test plug a motor in or out after the haptics are
  // built.
  bool Available() override { return there_; }
  void Play(const Rumble& rumble) override { log_.Plays.push_back(rumble); }
  void Stop() override { ++log_.Stops; }

 private:
  bool& there_;
  MotorLog& log_;
};

class RumbleHapticsTest : public ::testing::Test {
 protected:
  RumbleHapticsTest() {
    std::vector<std::unique_ptr<engine::RumbleMotor>> motors;
    // The order is the preference: the pad comes first, so it wins when both motors are there.
    motors.push_back(std::make_unique<FakeMotor>(padThere, pad));
    motors.push_back(std::make_unique<FakeMotor>(phoneThere, phone));
    haptics = std::make_unique<engine::RumbleHaptics>(std::move(motors));
  }

  bool padThere = false;
  bool phoneThere = false;
  MotorLog pad, phone;
  // Declared last and so destroyed first, while the flags and logs its motors refer to still
  // exist.
  std::unique_ptr<engine::RumbleHaptics> haptics;
};

TEST_F(RumbleHapticsTest, WithNoMotorThereEveryCallIsCountedAndDropped) {
  haptics->PlayPreset(HapticPreset::Success);
  haptics->PlayTransient(1.0f, 1.0f);
  haptics->PlayContinuous(1.0f, 1.0f, 1.0f);
  haptics->Stop();
  // Three and not four: the Stop is not counted as a dropped haptic.
  EXPECT_EQ(haptics->Dropped(), 3);
  EXPECT_FALSE(haptics->IsSupported());
  EXPECT_FALSE(haptics->SupportsContinuous());
  EXPECT_TRUE(pad.Plays.empty());
  EXPECT_TRUE(phone.Plays.empty());
  EXPECT_EQ(pad.Stops + phone.Stops, 0);
}

TEST_F(RumbleHapticsTest, TheFirstMotorThatIsTherePlaysAndStopReachesEveryOneThere) {
  phoneThere = true;
  haptics->PlayPreset(HapticPreset::HeavyImpact);
  EXPECT_TRUE(haptics->IsSupported());
  EXPECT_TRUE(haptics->SupportsContinuous());
  // The motor is chosen anew for each call, so the next haptics go to the pad without rebuilding
  // anything.
  padThere = true;  // a controller plugged in: it takes over
  haptics->PlayTransient(0.4f, 0.4f);
  haptics->PlayContinuous(0.7f, 0.3f, 1.5f);
  haptics->Stop();
  EXPECT_EQ(phone.Plays, (std::vector<Rumble>{Rumble::ForPreset(HapticPreset::HeavyImpact)}));
  EXPECT_EQ(pad.Plays, (std::vector<Rumble>{Rumble::ForTransient(0.4f, 0.4f), Rumble::ForContinuous(0.7f, 0.3f, 1.5f)}));
  EXPECT_EQ(pad.Stops, 1);
  // The phone is stopped too, although the pad played last: its earlier rumble could still be
  // running.
  EXPECT_EQ(phone.Stops, 1);
  EXPECT_EQ(haptics->Dropped(), 0);
  padThere = phoneThere = false;  // pulled out
  haptics->PlayTransient(1.0f, 1.0f);
  EXPECT_EQ(haptics->Dropped(), 1);
}

#if KORVEX_HAS_SDL
// [SECTION] a virtual game controller, through SDL

struct VirtualPad {
  std::vector<std::pair<Uint16, Uint16>> Rumbles;
  // The device index SDL gave, or -1 while the pad is not attached.
  int Index = -1;

  // SDL calls this through a plain function pointer, so it is static and gets its pad back from
  // userdata. Returning 0 reports success.
  static int SDLCALL OnRumble(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualPad*>(self)->Rumbles.emplace_back(low, high);
    return 0;
  }

  // Returns void because ASSERT_GE leaves the function with a bare return.
  void PlugIn() {
    // Zeroed first, so the callbacks not set below stay null.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Korvex test pad";
    // SDL keeps this address, so the pad must not be moved or copied while it is plugged in.
    desc.userdata = this;
    desc.Rumble = &VirtualPad::OnRumble;
    Index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(Index, 0) << SDL_GetError();
  }
  void PullOut() {
    SDL_JoystickDetachVirtual(Index);
    Index = -1;
  }
  // Detaches the pad even when a failed ASSERT leaves the test early, so that SDL is not left with
  // a pointer to a destroyed object.
  ~VirtualPad() {
    if (Index >= 0) PullOut();
  }
};

// SDL would offer a real controller first: with one connected, these tests stand aside.
TEST(SdlRumbleTest, AControllerRumblesItsTwoMotorsWhileItIsPluggedIn) {
  // Built before the joysticks are counted, since the test itself starts no SDL subsystem.
  engine::SdlControllerRumble rumble;
  if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a joystick is connected";
  EXPECT_FALSE(rumble.Available()) << "no controller yet";
  VirtualPad pad;
  pad.PlugIn();
  ASSERT_TRUE(rumble.Available());
  rumble.Play({0.5f, 1.0f, 100});
  rumble.Stop();
  // Speeds are scaled to 0..65535 and rounded: 0.5 gives 32767.5 and so 32768. Stop arrives as a
  // rumble with both motors at 0.
  EXPECT_EQ(pad.Rumbles, (std::vector<std::pair<Uint16, Uint16>>{{32768, 65535}, {0, 0}}));
  pad.PullOut();
  // Lets SDL update its joystick state after the detach, before the motor is asked again.
  SDL_JoystickUpdate();
  EXPECT_FALSE(rumble.Available()) << "pulled out";
  // A new pad on the same rumble object: it must find the new device and not cling to the one that
  // left.
  VirtualPad again;
  again.PlugIn();
  EXPECT_TRUE(rumble.Available()) << "plugged in again";
}

TEST(SdlRumbleTest, TheDesktopsHapticsPlayOnAControllerAndDropWithoutOne) {
  const std::unique_ptr<engine::RumbleHaptics> haptics = engine::OpenSdlHaptics();
  if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a joystick is connected";
  haptics->PlayTransient(1.0f, 1.0f);
  EXPECT_EQ(haptics->Dropped(), 1);
  VirtualPad pad;
  pad.PlugIn();
  haptics->PlayTransient(1.0f, 1.0f);
  // Only the second tap is here; the one dropped earlier is not played late. Its low speed is 0.3
  // * 65535 = 19660.5, rounded up.
  EXPECT_EQ(pad.Rumbles, (std::vector<std::pair<Uint16, Uint16>>{{19661, 65535}}));  // 0.3 and 1 of full speed
  // Still 1 from the tap before the pad was plugged in, so the second tap was not dropped.
  EXPECT_EQ(haptics->Dropped(), 1);
}
#endif

}  // namespace
