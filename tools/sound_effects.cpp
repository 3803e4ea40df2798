#include "tools/sound_effects.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tools {
namespace {

// [SECTION] building blocks shared by several effects

// A struck glass-and-metal bell: FM at an inharmonic ratio, plus a sine an octave up. High
// notes get less modulation: their side tones would land where phone speakers only hiss.
void Chime(Canvas& c, double at, double midi, float gain, float length) {
  const double hz = MidiToHz(midi);
  const float tame = static_cast<float>(std::clamp(1200.0 / hz, 0.35, 1.0));
  Fm(c, at,
     {.Hz = hz,
      .Ratio = 3.5,
      .Index = 2.f * tame,
      .IndexDecay = 0.06f,
      .Gain = gain,
      .Env = {0.002f, length * 0.4f, length, length * 0.35f}});
  Tone(c, at, {.Hz = hz * 2, .Gain = gain * 0.22f * tame, .Env = {0.001f, length * 0.15f, length * 0.6f, 0.05f}});
}

// A rounder strike for friendly tunes: FM with an octave ratio, like a soft electric piano.
void Key(Canvas& c, double at, double midi, float gain, float length) {
  Fm(c, at,
     {.Hz = MidiToHz(midi),
      .Ratio = 1,
      .Index = 1.6f,
      .IndexDecay = 0.12f,
      .Gain = gain,
      .Env = {0.003f, length * 0.5f, length, length * 0.4f}});
}

// The classic two-note coin: a short low note flipping to a ringing high one.
void Coin(Canvas& c, double at, double lowMidi, double highMidi, float gain) {
  Tone(c, at,
       {.Hz = MidiToHz(lowMidi), .Shape = Wave::Square, .Gain = gain * 0.35f, .Env = {0.001f, 0.f, 0.065f, 0.01f}});
  Tone(c, at + 0.06,
       {.Hz = MidiToHz(highMidi), .Shape = Wave::Square, .Gain = gain * 0.3f, .Env = {0.001f, 0.09f, 0.3f, 0.08f}});
  Chime(c, at + 0.06, highMidi, gain * 0.5f, 0.35f);
}

// Tiny high pings scattered over a stretch of time: the glitter on a reward.
void Sparkle(Canvas& c, double at, double seconds, float gain, uint32_t seed) {
  static constexpr std::array<int, 8> kNotes{96, 98, 100, 103, 105, 108, 110, 112};
  Rng rng(seed);
  const int count = static_cast<int>(seconds * 22);
  for (int i = 0; i < count; ++i) {
    const double when = at + seconds * rng.Unit();
    const float fall = 1.f - static_cast<float>((when - at) / seconds) * 0.7f;
    const int note = kNotes[static_cast<size_t>(rng.Range(0, static_cast<int>(kNotes.size()) - 1))];
    Tone(c, when,
         {.Hz = MidiToHz(note),
          .Gain = gain * fall * (0.5f + 0.5f * rng.Unit()),
          .Env = {0.001f, 0.035f, 0.12f, 0.04f}});
  }
}

// A bubble popping upward: a sine that jumps up in pitch as it dies.
void Bloop(Canvas& c, double at, double fromHz, double toHz, float gain, float length) {
  Tone(c, at,
       {.Hz = fromHz,
        .EndHz = toHz,
        .GlideSeconds = length * 0.5f,
        .Gain = gain,
        .Env = {0.002f, length * 0.35f, length, length * 0.3f}});
}

// A soft low impact: a sine falling in pitch with a breath of noise.
void Thump(Canvas& c, double at, double hz, float gain, float length) {
  Tone(c, at,
       {.Hz = hz * 1.9,
        .EndHz = hz,
        .GlideSeconds = length * 0.3f,
        .Gain = gain,
        .Env = {0.001f, length * 0.3f, length, length * 0.3f}});
  Noise(
      c, at,
      {.Mode = FilterMode::LowPass, .Hz = 900, .Gain = gain * 0.4f, .Env = {0.001f, 0.02f, 0.06f, 0.02f}, .Seed = 31});
}

// Air rushing past: band-passed noise whose centre sweeps, swelling to the middle.
void Rush(Canvas& c, double at, float length, double fromHz, double toHz, float gain, uint32_t seed) {
  Noise(c, at,
        {.Mode = FilterMode::BandPass,
         .Hz = fromHz,
         .EndHz = toHz,
         .Resonance = 1.4f,
         .Gain = gain,
         .Env = {length * 0.55f, length * 0.25f, length, length * 0.4f},
         .Seed = seed});
}

// A knock on wood: a resonant band of noise with a quick tone under it.
void Knock(Canvas& c, double at, double hz, float gain, uint32_t seed) {
  Noise(c, at,
        {.Mode = FilterMode::BandPass,
         .Hz = hz,
         .Resonance = 7.f,
         .Gain = gain * 2.2f,
         .Env = {0.0005f, 0.03f, 0.1f, 0.03f},
         .Seed = seed});
  Tone(c, at,
       {.Hz = hz * 0.55,
        .EndHz = hz * 0.45,
        .GlideSeconds = 0.04f,
        .Shape = Wave::Triangle,
        .Gain = gain * 0.5f,
        .Env = {0.0005f, 0.025f, 0.08f, 0.02f}});
}

// Little bits flying off a break: short clicks of bright noise.
void Debris(Canvas& c, double at, double seconds, int count, float gain, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i)
    Noise(c, at + seconds * rng.Unit(),
          {.Mode = FilterMode::BandPass,
           .Hz = 1800 + 3500 * rng.Unit(),
           .Resonance = 3.f,
           .Gain = gain * (0.5f + 0.5f * rng.Unit()),
           .Env = {0.0005f, 0.008f, 0.03f, 0.01f},
           .Seed = seed + static_cast<uint32_t>(i) * 13});
}

// The effects of a turn (splashes, breaks) peak at 0.7 or less: several start within a few
// frames of one another over the music, and the mixer adds them all together.
Canvas Finish(Canvas c, float peak) {
  HighPass(c, 40);
  Master(c, 1.1f, peak);
  FadeEdges(c, 0.001, 0.012);
  return c;
}

// [SECTION] the effects

Canvas DoubleCoins() {
  Canvas c(0.95);
  Coin(c, 0.0, 83, 88, 0.8f);    // B5 -> E6
  Coin(c, 0.15, 86, 91, 0.85f);  // D6 -> G6
  Chime(c, 0.32, 96, 0.35f, 0.55f);
  Sparkle(c, 0.3, 0.45, 0.12f, 5);
  return Finish(std::move(c), 0.85f);
}

Canvas Fail() {
  Canvas c(1.55);
  // The friendly "wah-wah-wah-waaah": soft square notes sliding down, the last one wobbling.
  const std::array<double, 4> notes{67, 66, 65, 64};
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    const double at = 0.3 * static_cast<double>(i);
    const float length = last ? 0.65f : 0.28f;
    Tone(c, at,
         {.Hz = MidiToHz(notes[i] + 0.3),
          .EndHz = MidiToHz(notes[i] - (last ? 0.6 : 0.2)),
          .GlideSeconds = length,
          .Shape = Wave::Square,
          .Gain = 0.3f,
          .Env = {0.02f, 0.f, length, 0.08f},
          .VibratoHz = last ? 6.f : 0.f,
          .VibratoSemitones = last ? 0.5f : 0.f,
          .VibratoDelay = 0.1f});
    Tone(c, at,
         {.Hz = MidiToHz(notes[i] - 12),
          .EndHz = MidiToHz(notes[i] - 12.4),
          .GlideSeconds = length,
          .Shape = Wave::Triangle,
          .Gain = 0.25f,
          .Env = {0.02f, 0.f, length, 0.08f}});
  }
  LowPass(c, 2200);
  return Finish(std::move(c), 0.5f);  // a dense square tone: a lower peak sounds as loud
}

// Coins pouring into the counter: fast bright ticks that climb a little.
Canvas CounterTicks(int ticks, double spacing, uint32_t seed) {
  Canvas c(spacing * ticks + 0.2);
  Rng rng(seed);
  for (int i = 0; i < ticks; ++i) {
    const double midi = 88 + 0.4 * i + rng.Unit();
    Fm(c, spacing * i,
       {.Hz = MidiToHz(midi),
        .Ratio = 2.76,
        .Index = 1.f,
        .IndexDecay = 0.02f,
        .Gain = 0.45f,
        .Env = {0.0008f, 0.025f, 0.09f, 0.03f}});
    Tone(c, spacing * i,
         {.Hz = MidiToHz(midi - 12), .Shape = Wave::Square, .Gain = 0.08f, .Env = {0.0008f, 0.01f, 0.03f, 0.01f}});
  }
  return Finish(std::move(c), 0.7f);
}

// The level completed dialog counts the coins up over 1 s: the ticks run as long.
Canvas MoneyCounter() { return CounterTicks(20, 0.05, 21); }
Canvas MoneyCounterShort() { return CounterTicks(4, 0.055, 22); }

Canvas ProgressTick() {
  Canvas c(0.14);
  // A marimba bar: strong fourth partial that dies at once.
  Fm(c, 0,
     {.Hz = MidiToHz(88),
      .Ratio = 4,
      .Index = 1.1f,
      .IndexDecay = 0.012f,
      .Gain = 0.6f,
      .Env = {0.0008f, 0.035f, 0.14f, 0.04f}});
  return Finish(std::move(c), 0.6f);
}

Canvas ShopTick() {
  Canvas c(0.07);
  Noise(c, 0,
        {.Mode = FilterMode::BandPass,
         .Hz = 3200,
         .Resonance = 2.5f,
         .Gain = 0.8f,
         .Env = {0.0003f, 0.006f, 0.025f, 0.008f},
         .Seed = 41});
  Tone(c, 0, {.Hz = 1750, .EndHz = 1400, .GlideSeconds = 0.02f, .Gain = 0.35f, .Env = {0.0005f, 0.012f, 0.06f, 0.02f}});
  return Finish(std::move(c), 0.6f);
}

Canvas ShopWin() {
  Canvas c(1.1);
  // "Ka-ching": a bright metallic strike, then a bell arpeggio up to the octave.
  Noise(c, 0,
        {.Mode = FilterMode::BandPass,
         .Hz = 3500,
         .Resonance = 0.9f,
         .Gain = 0.4f,
         .Env = {0.0005f, 0.02f, 0.06f, 0.02f},
         .Seed = 51});
  Fm(c, 0.0,
     {.Hz = MidiToHz(84),
      .Ratio = 5.1,
      .Index = 2.5f,
      .IndexDecay = 0.02f,
      .Gain = 0.3f,
      .Env = {0.001f, 0.05f, 0.15f, 0.05f}});
  const std::array<double, 4> arpeggio{84, 88, 91, 96};  // C6 E6 G6 C7
  for (size_t i = 0; i < arpeggio.size(); ++i) Chime(c, 0.07 + 0.07 * static_cast<double>(i), arpeggio[i], 0.42f, 0.8f);
  Sparkle(c, 0.35, 0.5, 0.1f, 52);
  return Finish(std::move(c), 0.85f);
}

Canvas SkinUnlock() {
  Canvas c(1.5);
  Rush(c, 0, 0.45f, 500, 4500, 0.35f, 61);
  // A harp glissando over two octaves of C major, landing on a shimmering chord.
  const std::array<double, 8> run{72, 76, 79, 84, 88, 91, 96, 100};
  for (size_t i = 0; i < run.size(); ++i)
    Pluck(c, 0.25 + 0.045 * static_cast<double>(i),
          {.Hz = MidiToHz(run[i]),
           .Gain = 0.5f,
           .Length = 0.9f,
           .Brightness = 0.7f,
           .Sustain = 0.997f,
           .Seed = 62 + static_cast<uint32_t>(i)});
  for (double note : {84.0, 88.0, 91.0}) Chime(c, 0.62, note, 0.3f, 0.85f);
  Sparkle(c, 0.6, 0.8, 0.12f, 63);
  Echo(c, 0.11, 0.3f, 0.5f);
  return Finish(std::move(c), 0.85f);
}

Canvas Whoosh() {
  Canvas c(0.5);
  Rush(c, 0, 0.48f, 350, 2800, 0.9f, 71);
  Rush(c, 0.04, 0.4f, 250, 900, 0.5f, 72);
  return Finish(std::move(c), 0.75f);
}

Canvas Win() {
  Canvas c(1.9);
  // A short brass fanfare in C: a triplet pickup, a held fifth, then the full chord.
  struct Note {
    double At, Midi;
    float Length;
  };
  const std::array<Note, 5> melody{
      {{0.0, 67, 0.1f}, {0.11, 72, 0.1f}, {0.22, 76, 0.1f}, {0.33, 79, 0.3f}, {0.66, 76, 0.12f}}};
  for (const Note& n : melody)
    Tone(c, n.At,
         {.Hz = MidiToHz(n.Midi - 0.4),
          .EndHz = MidiToHz(n.Midi),
          .GlideSeconds = 0.03f,
          .Shape = Wave::Saw,
          .Gain = 0.35f,
          .Env = {0.015f, 0.f, n.Length, 0.04f}});
  for (double note : {72.0, 76.0, 79.0, 84.0})
    Tone(c, 0.8,
         {.Hz = MidiToHz(note - 0.4),
          .EndHz = MidiToHz(note),
          .GlideSeconds = 0.04f,
          .Shape = Wave::Saw,
          .Gain = 0.2f,
          .Env = {0.02f, 0.9f, 1.05f, 0.5f},
          .VibratoHz = 5.5f,
          .VibratoSemitones = 0.12f,
          .VibratoDelay = 0.2f});
  // The bass an octave higher than a brass section's would sit: a phone speaker plays it, and
  // the fanfare's loudness goes into notes that are heard rather than into a rumble.
  Tone(c, 0.8, {.Hz = MidiToHz(60), .Shape = Wave::Triangle, .Gain = 0.22f, .Env = {0.01f, 0.6f, 1.05f, 0.4f}});
  LowPass(c, 3200);
  Kick(c, 0.8, 0.25f);
  Noise(c, 0.8,
        {.Mode = FilterMode::BandPass,
         .Hz = 5000,
         .Resonance = 0.6f,
         .Gain = 0.15f,
         .Env = {0.001f, 0.35f, 1.0f, 0.3f},
         .Seed = 81});
  Sparkle(c, 0.85, 0.7, 0.1f, 82);
  return Finish(std::move(c), 0.9f);
}

Canvas GiftProgressComplete() {
  Canvas c(1.2);
  // "Ta-da": a quick dominant chord resolving to a ringing tonic chord.
  for (double note : {79.0, 83.0, 86.0}) Key(c, 0, note, 0.3f, 0.2f);
  for (double note : {84.0, 88.0, 91.0, 96.0}) Chime(c, 0.13, note, 0.28f, 0.95f);
  Sparkle(c, 0.2, 0.6, 0.12f, 91);
  return Finish(std::move(c), 0.85f);
}

Canvas ChestOpen() {
  Canvas c(1.1);
  Thump(c, 0, 110, 0.7f, 0.22f);
  Knock(c, 0.01, 480, 0.5f, 101);
  for (size_t i = 0; i < 3; ++i)
    Chime(c, 0.12 + 0.08 * static_cast<double>(i), std::array<double, 3>{88, 91, 95}[i], 0.35f, 0.7f);
  Sparkle(c, 0.2, 0.6, 0.12f, 102);
  return Finish(std::move(c), 0.85f);
}

Canvas ChestOpenBigPrize() {
  Canvas c(1.9);
  Thump(c, 0, 90, 0.8f, 0.3f);
  Knock(c, 0.01, 420, 0.5f, 111);
  Rush(c, 0.05, 0.5f, 400, 5000, 0.3f, 112);
  const std::array<double, 6> run{84, 88, 91, 96, 100, 103};
  for (size_t i = 0; i < run.size(); ++i) Chime(c, 0.15 + 0.065 * static_cast<double>(i), run[i], 0.3f, 0.7f);
  // The prize chord: bells on top of a warm held C major.
  for (double note : {72.0, 76.0, 79.0, 84.0}) {
    Chime(c, 0.55, note + 12, 0.18f, 1.2f);
    Tone(c, 0.55,
         {.Hz = MidiToHz(note),
          .Shape = Wave::Saw,
          .Gain = 0.09f,
          .Env = {0.05f, 0.9f, 1.3f, 0.6f},
          .VibratoHz = 5.f,
          .VibratoSemitones = 0.08f});
  }
  Sparkle(c, 0.5, 1.2, 0.14f, 113);
  Echo(c, 0.13, 0.3f, 0.4f);
  return Finish(std::move(c), 0.9f);
}

Canvas OpenChestDialog() {
  Canvas c(0.4);
  Bloop(c, 0, 280, 900, 0.7f, 0.2f);
  Rush(c, 0, 0.22f, 600, 3000, 0.25f, 121);
  Chime(c, 0.12, 91, 0.22f, 0.28f);
  return Finish(std::move(c), 0.75f);
}

Canvas CollectCoin() {
  Canvas c(0.45);
  Coin(c, 0, 83, 88, 0.9f);  // B5 -> E6
  return Finish(std::move(c), 0.8f);
}

Canvas BombMissile() {
  Canvas c(0.8);
  Thump(c, 0, 130, 0.5f, 0.15f);  // the launch "thoonk"
  Rush(c, 0.02, 0.75f, 500, 4200, 0.7f, 151);
  Tone(c, 0.05,
       {.Hz = 650,
        .EndHz = 1900,
        .GlideSeconds = 0.65f,
        .Gain = 0.18f,
        .Env = {0.08f, 0.f, 0.7f, 0.2f},
        .VibratoHz = 14.f,
        .VibratoSemitones = 0.25f});
  return Finish(std::move(c), 0.8f);
}

Canvas BombHit() {
  Canvas c(1.0);
  // A cartoon boom: deep and round, not a real blast.
  // The crunch in the middle band is what a phone speaker can actually play.
  Tone(c, 0, {.Hz = 140, .EndHz = 50, .GlideSeconds = 0.3f, .Gain = 0.5f, .Env = {0.002f, 0.25f, 0.8f, 0.3f}});
  Noise(c, 0,
        {.Mode = FilterMode::BandPass,
         .Hz = 1100,
         .EndHz = 320,
         .Resonance = 0.8f,
         .Gain = 1.4f,
         .Env = {0.002f, 0.15f, 0.7f, 0.3f},
         .Seed = 163});
  Noise(c, 0,
        {.Mode = FilterMode::LowPass,
         .Hz = 3500,
         .EndHz = 220,
         .Resonance = 0.8f,
         .Gain = 1.2f,
         .Env = {0.002f, 0.22f, 0.95f, 0.4f},
         .Seed = 161});
  Debris(c, 0.03, 0.3, 8, 0.25f, 162);
  return Finish(std::move(c), 0.85f);
}

Canvas BuilderCollectCoin() {
  Canvas c(0.5);
  // A warmer, chunkier coin: a metal clink and a round two-note chime a fourth lower.
  Fm(c, 0,
     {.Hz = MidiToHz(91),
      .Ratio = 5.1,
      .Index = 2.f,
      .IndexDecay = 0.015f,
      .Gain = 0.3f,
      .Env = {0.0005f, 0.03f, 0.1f, 0.03f}});
  Tone(c, 0, {.Hz = MidiToHz(79), .Shape = Wave::Triangle, .Gain = 0.45f, .Env = {0.001f, 0.f, 0.07f, 0.01f}});
  Tone(c, 0.065, {.Hz = MidiToHz(86), .Shape = Wave::Triangle, .Gain = 0.45f, .Env = {0.001f, 0.12f, 0.38f, 0.1f}});
  Key(c, 0.065, 86, 0.3f, 0.4f);
  return Finish(std::move(c), 0.8f);
}

Canvas BuilderBuildBuilding() {
  Canvas c(1.15);
  // Two hammer knocks, then the building "appears" with a rising chime.
  Knock(c, 0, 700, 0.6f, 171);
  Thump(c, 0, 150, 0.35f, 0.12f);
  Knock(c, 0.17, 760, 0.6f, 172);
  Thump(c, 0.17, 160, 0.35f, 0.12f);
  Rush(c, 0.3, 0.3f, 700, 3500, 0.2f, 173);
  for (size_t i = 0; i < 3; ++i)
    Chime(c, 0.4 + 0.08 * static_cast<double>(i), std::array<double, 3>{84, 88, 91}[i], 0.35f, 0.65f);
  Sparkle(c, 0.5, 0.5, 0.1f, 174);
  return Finish(std::move(c), 0.85f);
}

Canvas Splash() {
  Canvas c(0.16);
  // A soft droplet "blop" whose pitch climbs, so a unit's hit sounds like a little success.
  // It sits above the music's bass and pads (they would mask it down there) and an octave
  // partial carries it on a phone speaker. The game plays it up to ten times a second at
  // shifting pitches, so it is short and its noise is only a breath.
  Bloop(c, 0, 480, 1250, 0.7f, 0.14f);
  Tone(c, 0,
       {.Hz = 960,
        .EndHz = 2500,
        .GlideSeconds = 0.07f,
        .Gain = 0.12f,
        .Env = {0.002f, 0.03f, 0.1f, 0.03f}});
  Noise(c, 0.004,
        {.Mode = FilterMode::BandPass,
         .Hz = 2400,
         .EndHz = 1600,
         .Resonance = 1.5f,
         .Gain = 0.12f,
         .Env = {0.002f, 0.015f, 0.05f, 0.02f},
         .Seed = 201});
  LowPass(c, 6000);
  return Finish(std::move(c), 0.65f);
}

Canvas BlockDestroy() {
  Canvas c(0.45);
  // A crunchy shatter with a bright bell pop on top, so breaking a block feels like a reward.
  // Cubes break by the dozen in a good turn: the crunch is kept out of the hiss above 7 kHz,
  // and the pop is a struck note rather than the splash's climbing blop, so a break never
  // sounds like one more hit.
  Thump(c, 0, 140, 0.35f, 0.14f);
  Noise(c, 0,
        {.Mode = FilterMode::BandPass,
         .Hz = 1800,
         .EndHz = 600,
         .Resonance = 0.9f,
         .Gain = 0.9f,
         .Env = {0.001f, 0.05f, 0.2f, 0.08f},
         .Seed = 211});
  Debris(c, 0.02, 0.22, 6, 0.3f, 212);
  LowPass(c, 7000);
  Chime(c, 0.012, 88, 0.3f, 0.3f);  // E6
  // Quieter than the rest: breaks come in bursts a frame or two apart and pile up (ten in a
  // row sound louder than one anyway), and at 0.7 a burst over the splashes would clip.
  return Finish(std::move(c), 0.45f);
}

Canvas Merge() {
  Canvas c(1.1);
  // A short swoosh up into a bright, slightly strummed major chord.
  Rush(c, 0, 0.16f, 600, 3200, 0.3f, 221);
  const std::array<double, 4> chord{72, 76, 79, 84};  // C5 E5 G5 C6
  for (size_t i = 0; i < chord.size(); ++i) {
    const double at = 0.1 + 0.022 * static_cast<double>(i);
    Key(c, at, chord[i], 0.3f, 0.95f);
    Chime(c, at, chord[i] + 12, 0.12f, 0.7f);
  }
  Tone(c, 0.1, {.Hz = MidiToHz(48), .Shape = Wave::Triangle, .Gain = 0.25f, .Env = {0.005f, 0.3f, 0.7f, 0.3f}});
  Sparkle(c, 0.15, 0.5, 0.08f, 222);
  return Finish(std::move(c), 0.85f);
}

Canvas BoxDestroy() {
  Canvas c(0.5);
  // Planks giving way: a few woody knocks a hair apart and splinters.
  Knock(c, 0, 380, 0.9f, 231);
  Knock(c, 0.035, 540, 0.75f, 232);
  Knock(c, 0.08, 300, 0.7f, 233);
  Thump(c, 0, 130, 0.35f, 0.18f);
  Debris(c, 0.03, 0.3, 9, 0.2f, 234);
  return Finish(std::move(c), 0.7f);
}

Canvas IncrementalPurchaseFail() {
  Canvas c(0.34);
  // "Uh-uh": two low, soft buzzes stepping down; clear, never harsh.
  Tone(c, 0, {.Hz = MidiToHz(64), .Shape = Wave::Square, .Gain = 0.35f, .Env = {0.004f, 0.f, 0.1f, 0.02f}});
  Tone(c, 0.13,
       {.Hz = MidiToHz(60),
        .EndHz = MidiToHz(59.5),
        .GlideSeconds = 0.18f,
        .Shape = Wave::Square,
        .Gain = 0.35f,
        .Env = {0.004f, 0.f, 0.19f, 0.05f}});
  LowPass(c, 1600);
  return Finish(std::move(c), 0.38f);
}

Canvas IncrementalBuy() {
  Canvas c(0.55);
  // "Level up": a quick rising arpeggio topped by the octave.
  const std::array<double, 4> run{84, 88, 91, 96};
  for (size_t i = 0; i < run.size(); ++i) {
    const double at = 0.05 * static_cast<double>(i);
    Chime(c, at, run[i], 0.35f, i + 1 == run.size() ? 0.45f : 0.2f);
    Tone(c, at,
         {.Hz = MidiToHz(run[i] - 12), .Shape = Wave::Square, .Gain = 0.1f, .Env = {0.001f, 0.02f, 0.06f, 0.02f}});
  }
  return Finish(std::move(c), 0.8f);
}

Canvas UnlockFeature() {
  Canvas c(1.3);
  // Something new: a shimmering run up, then a soft warm chord that opens out.
  const std::array<double, 5> run{79, 84, 88, 91, 96};
  for (size_t i = 0; i < run.size(); ++i) Chime(c, 0.06 * static_cast<double>(i), run[i], 0.3f, 0.6f);
  for (double note : {72.0, 76.0, 79.0, 83.0})
    Tone(c, 0.3,
         {.Hz = MidiToHz(note),
          .Shape = Wave::Triangle,
          .Gain = 0.14f,
          .Env = {0.12f, 0.8f, 0.95f, 0.5f},
          .VibratoHz = 4.5f,
          .VibratoSemitones = 0.1f});
  Sparkle(c, 0.3, 0.85, 0.12f, 261);
  Echo(c, 0.12, 0.25f, 0.4f);
  return Finish(std::move(c), 0.85f);
}

}  // namespace

const std::vector<SoundEffect>& SoundEffects() {
  static const std::vector<SoundEffect> kEffects{
      {"DOUBLE_COINS", "two bright coin chimes stepping up, with a sparkle tail", DoubleCoins},
      {"FAIL", "friendly sliding 'wah-wah-wah-waaah' lose sting", Fail},
      {"MONEY_COUNTER", "a second of quick bright ticks climbing, coins pouring into a counter", MoneyCounter},
      {"PROGRESS_TICK", "a single soft marimba tick", ProgressTick},
      {"SHOP_TICK", "a tight UI click", ShopTick},
      {"SHOP_WIN", "'ka-ching' strike and a bell arpeggio up to the octave", ShopWin},
      {"SKIN_UNLOCK_LEVELCOMPLETED", "whoosh up, harp glissando over two octaves, shimmering chord", SkinUnlock},
      {"WHOOSH", "air rushing past, a swelling noise sweep", Whoosh},
      {"WIN", "short brass fanfare in C with a cymbal and sparkle on the final chord", Win},
      {"GIFT_PROGRESS_COMPLETE", "'ta-da': a quick chord resolving to a ringing bell chord", GiftProgressComplete},
      {"CHEST_OPEN", "wooden thunk of a lid, three bells rising, sparkle", ChestOpen},
      {"CHEST_OPEN_BIGPRIZE", "bigger thunk, whoosh, long bell run and a warm prize chord with glitter",
       ChestOpenBigPrize},
      {"OPEN_CHEST_DIALOG", "a bubbly pop-in 'bloop' with a small chime", OpenChestDialog},
      {"COLLECT_COIN", "classic two-note coin (B5 to E6)", CollectCoin},
      {"BOMB_MISSILE", "launch thump and a rising whistling whoosh", BombMissile},
      {"BOMB_HIT", "round cartoon boom with a little debris", BombHit},
      {"MONEY_COUNTER_SHORT", "four quick coin ticks", MoneyCounterShort},
      {"BUILDER_COLLECT_COIN", "a metal clink and a warm two-note coin", BuilderCollectCoin},
      {"BUILDER_BUILD_BUILDING", "two hammer knocks, then a rising chime", BuilderBuildBuilding},
      {"SPLASH", "a short soft droplet 'blop' climbing in pitch (the game varies its pitch too)", Splash},
      {"BLOCK_DESTROY", "crunchy shatter with a bright bell pop on top", BlockDestroy},
      {"MERGE", "a swoosh up into a strummed bright C major chord", Merge},
      {"BoxDestroy", "woody knocks and splinters of a box giving way", BoxDestroy},
      {"INCREMENTAL_PURCHASE_FAIL", "two soft low buzzes stepping down ('uh-uh')", IncrementalPurchaseFail},
      {"INCREMENTAL_BUY", "quick rising bell arpeggio ('level up')", IncrementalBuy},
      {"UNLOCK_FEATURE", "shimmering run up into a soft warm chord", UnlockFeature},
  };
  return kEffects;
}

}  // namespace tools
