#include "tools/music_tracks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace tools {
namespace {

// [SECTION] harmony and melody

struct Chord {
  int Root;  // any octave: only the pitch class counts
  std::vector<int> Intervals;
};

int PitchClass(int midi) { return ((midi % 12) + 12) % 12; }

bool IsChordTone(int midi, const Chord& chord) {
  const int degree = PitchClass(midi - chord.Root);
  return std::find(chord.Intervals.begin(), chord.Intervals.end(), degree) != chord.Intervals.end();
}

// Close position from the lowest allowed note up: neighbouring chords share most notes,
// so the harmony moves smoothly without any voice-leading rules.
std::vector<int> Voicing(const Chord& chord, int lowest) {
  std::vector<int> notes;
  for (int interval : chord.Intervals) {
    int note = lowest + PitchClass(chord.Root + interval - lowest);
    notes.push_back(note);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

int BassPitch(const Chord& chord, int interval = 0) { return 40 + PitchClass(chord.Root + interval - 40); }

std::vector<int> ScaleNotes(int tonic, const std::vector<int>& steps, int lowest, int highest) {
  std::vector<int> notes;
  for (int midi = lowest; midi <= highest; ++midi)
    if (std::find(steps.begin(), steps.end(), PitchClass(midi - tonic)) != steps.end()) notes.push_back(midi);
  return notes;
}

struct Note {
  double Beat;
  double Beats;
  int Midi;
};

struct Rhythm {
  double Offset;
  double Beats;
};
using BarRhythm = std::vector<Rhythm>;

const std::vector<BarRhythm>& Rhythms() {
  static const std::vector<BarRhythm> kRhythms{
      {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}},
      {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
      {{0, 1.5}, {1.5, 0.5}, {2, 2}},
      {{0.5, 0.5}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
      {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
  };
  return kRhythms;
}

// The scale index nearest to from whose note passes accept (from itself only if allowed),
// or from when there is none.
size_t NearestWhere(const std::vector<int>& scale, size_t from, bool allowSame, Rng& rng, auto&& accept) {
  const bool upFirst = rng.Unit() < 0.5f;
  for (size_t distance = allowSame ? 0 : 1; distance < scale.size(); ++distance) {
    for (int side : {upFirst ? 1 : -1, upFirst ? -1 : 1}) {
      const long index = static_cast<long>(from) + side * static_cast<long>(distance);
      if (index >= 0 && index < static_cast<long>(scale.size()) && accept(scale[static_cast<size_t>(index)]))
        return static_cast<size_t>(index);
    }
  }
  return from;
}

// A four-bar phrase: chord tones on the strong beats, steps of the scale between them, the
// second half echoing the first bar's rhythm, and a landing on the chord's root.
std::vector<Note> Phrase(const std::vector<Chord>& progression, int firstBar, const std::vector<int>& scale,
                         uint32_t seed) {
  Rng rng(seed);
  const auto& rhythms = Rhythms();
  const BarRhythm& opening = rhythms[static_cast<size_t>(rng.Range(0, static_cast<int>(rhythms.size()) - 1))];
  const BarRhythm& answer = rhythms[static_cast<size_t>(rng.Range(0, static_cast<int>(rhythms.size()) - 1))];
  static const BarRhythm kLanding{{0, 1}, {1, 1}, {2, 2}};
  const std::array<const BarRhythm*, 4> bars{&opening, &answer, &opening, &kLanding};

  std::vector<Note> notes;
  size_t position = scale.size() / 2;
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = progression[static_cast<size_t>(firstBar + bar) % progression.size()];
    const BarRhythm& rhythm = *bars[static_cast<size_t>(bar)];
    for (size_t i = 0; i < rhythm.size(); ++i) {
      const bool last = bar == 3 && i + 1 == rhythm.size();
      const bool strong = rhythm[i].Offset == 0 || rhythm[i].Offset == 2;
      const auto chordTone = [&](int midi) { return IsChordTone(midi, chord); };
      if (last) {
        // Land on the root; a scale without it (a pentatonic over its fourth) takes a chord tone.
        const size_t root =
            NearestWhere(scale, position, true, rng, [&](int midi) { return PitchClass(midi - chord.Root) == 0; });
        position =
            PitchClass(scale[root] - chord.Root) == 0 ? root : NearestWhere(scale, position, true, rng, chordTone);
      } else if (strong) {
        // Mostly move to the next chord tone: a tune that keeps its note on every beat drones.
        position = NearestWhere(scale, position, rng.Unit() < 0.3f, rng, chordTone);
      } else {
        static constexpr std::array<int, 6> kSteps{-2, -1, -1, 1, 1, 2};
        const long next = static_cast<long>(position) + kSteps[static_cast<size_t>(rng.Range(0, 5))];
        position = static_cast<size_t>(std::clamp(next, 0L, static_cast<long>(scale.size()) - 1));
      }
      notes.push_back({(firstBar + bar) * 4.0 + rhythm[i].Offset, rhythm[i].Beats * 0.9, scale[position]});
    }
  }
  return notes;
}

// [SECTION] a song: tempo, length, and the buses its parts play into

// Under the peaks of the effects of a turn, which reach 0.65 to 0.7.
constexpr float kMusicPeak = 0.36f;

struct Song {
  double Bpm;
  int Bars;
  Canvas Drums, Bass, Harmony, Lead;

  Song(double bpm, int bars)
      : Bpm(bpm),
        Bars(bars),
        Drums(Frames(bars * 4 * 60.0 / bpm), true),
        Bass(Drums.Size(), true),
        Harmony(Drums.Size(), true),
        Lead(Drums.Size(), true) {}

  double At(double beat) const { return beat * 60.0 / Bpm; }
  float Beats(double beats) const { return static_cast<float>(beats * 60.0 / Bpm); }

  // The reverb hears the harmony and the tune, a little of the drums and none of the bass,
  // which would only turn to mud.
  Canvas Mixdown(float harmonySend, float leadSend, float roomSize) {
    LowPass(Bass, 1200);
    Canvas send(Drums.Size(), true);
    send.Mix(Harmony, harmonySend);
    send.Mix(Lead, leadSend);
    send.Mix(Drums, 0.1f);
    // Weighted towards the middle: bass and kick carry the groove but, left at full level,
    // would take most of the loudness and a phone speaker would play little of it.
    Canvas out(Drums.Size(), true);
    out.Mix(Drums, 0.8f);
    out.Mix(Bass, 0.5f);
    out.Mix(Harmony, 1.3f);
    out.Mix(Lead, 1.6f);
    out.Mix(Reverb(send, roomSize, 0.4f), 1);
    HighPass(out, 35);
    // Mastered well below the effects: the music is a bed under them, and the mixer adds
    // the two together, so a loud track would drown the splashes and clip on every break.
    Master(out, 1.3f, kMusicPeak);
    return out;
  }
};

// [SECTION] instruments

void EPiano(Song& s, Canvas& bus, double beat, int midi, double beats, float gain) {
  Fm(bus, s.At(beat),
     {.Hz = MidiToHz(midi),
      .Ratio = 1,
      .Index = 1.3f,
      .IndexDecay = 0.25f,
      .Gain = gain,
      .Env = {0.004f, 1.1f, s.Beats(beats) + 0.25f, 0.25f}});
}

// A slow, slight vibrato stands in for a second detuned oscillator: as wide, half the work.
void Pad(Song& s, double beat, int midi, double beats, float gain) {
  Tone(s.Harmony, s.At(beat),
       {.Hz = MidiToHz(midi),
        .Shape = Wave::Triangle,
        .Gain = gain * 1.6f,
        .Env = {0.35f, 0.f, s.Beats(beats) + 0.3f, 0.5f},
        .VibratoHz = 0.7f,
        .VibratoSemitones = 0.08f});
}

void BassNote(Song& s, double beat, int midi, double beats, float gain) {
  const Envelope env{0.004f, 0.45f, s.Beats(beats), 0.04f};
  Tone(s.Bass, s.At(beat), {.Hz = MidiToHz(midi), .Shape = Wave::Triangle, .Gain = gain, .Env = env});
  Tone(s.Bass, s.At(beat), {.Hz = MidiToHz(midi), .Gain = gain * 0.7f, .Env = env});
}

void Marimba(Canvas& bus, double at, int midi, float gain) {
  Fm(bus, at,
     {.Hz = MidiToHz(midi),
      .Ratio = 4,
      .Index = 1.f,
      .IndexDecay = 0.015f,
      .Gain = gain,
      .Env = {0.001f, 0.25f, 0.7f, 0.25f}});
}

void Kalimba(Canvas& bus, double at, int midi, float gain) {
  Fm(bus, at,
     {.Hz = MidiToHz(midi),
      .Ratio = 6,
      .Index = 1.1f,
      .IndexDecay = 0.012f,
      .Gain = gain,
      .Env = {0.001f, 0.35f, 0.9f, 0.3f}});
}

void Glockenspiel(Canvas& bus, double at, int midi, float gain) {
  Fm(bus, at,
     {.Hz = MidiToHz(midi),
      .Ratio = 3.5,
      .Index = 1.5f,
      .IndexDecay = 0.04f,
      .Gain = gain,
      .Env = {0.001f, 0.4f, 1.0f, 0.3f}});
}

void Flute(Song& s, double beat, int midi, double beats, float gain) {
  const Envelope env{0.05f, 0.f, s.Beats(beats) + 0.05f, 0.08f};
  Tone(s.Lead, s.At(beat),
       {.Hz = MidiToHz(midi),
        .Gain = gain,
        .Env = env,
        .VibratoHz = 5.f,
        .VibratoSemitones = 0.15f,
        .VibratoDelay = 0.15f});
  Tone(s.Lead, s.At(beat), {.Hz = MidiToHz(midi), .Shape = Wave::Triangle, .Gain = gain * 0.25f, .Env = env});
  Noise(s.Lead, s.At(beat),
        {.Mode = FilterMode::BandPass,
         .Hz = MidiToHz(midi) * 2,
         .Resonance = 5.f,
         .Gain = gain * 0.25f,
         .Env = env,
         .Seed = static_cast<uint32_t>(midi * 7 + 1)});
}

void PluckNote(Canvas& bus, double at, int midi, float length, float gain, float brightness, uint32_t seed) {
  Pluck(bus, at,
        {.Hz = MidiToHz(midi),
         .Gain = gain,
         .Length = length,
         .Brightness = brightness,
         .Sustain = 0.995f,
         .Seed = seed});
}

// A small bird: two or three quick trilled chirps, high and quiet.
void BirdCall(Canvas& bus, double at, Rng& rng) {
  const int chirps = rng.Range(2, 3);
  const double base = 2400 + 900 * rng.Unit();
  for (int i = 0; i < chirps; ++i)
    Tone(bus, at + 0.09 * i,
         {.Hz = base,
          .EndHz = base * 1.5,
          .GlideSeconds = 0.05f,
          .Gain = 1.f,
          .Env = {0.004f, 0.03f, 0.07f, 0.025f},
          .VibratoHz = 30.f,
          .VibratoSemitones = 1.2f});
}

// Surf on the sand: overlapping swells of low noise that brighten as each wave comes in.
void Surf(Song& s, double periodBeats, float gain) {
  const int swells = static_cast<int>(s.Bars * 4 / periodBeats);
  for (int i = 0; i < swells; ++i) {
    const float length = s.Beats(periodBeats * 1.4);
    Noise(s.Harmony, s.At(i * periodBeats),
          {.Mode = FilterMode::LowPass,
           .Hz = 380,
           .EndHz = 1300,
           .Resonance = 0.7f,
           .Gain = gain,
           .Env = {length * 0.45f, 0.f, length, length * 0.55f},
           .Seed = 900 + static_cast<uint32_t>(i)});
  }
}

// [SECTION] the tracks

Canvas Waves() {
  // Beach scenery: 90 bpm, F major, warm electric piano, marimba tune and the sea behind.
  Song s(90, 12);
  // F6, Am7, Bb add 9, C6: colour notes a tone apart, never a semitone rub in close position.
  const std::vector<Chord> progression{{65, {0, 4, 7, 9}}, {57, {0, 3, 7, 10}}, {58, {0, 2, 4, 7}}, {60, {0, 4, 7, 9}}};
  for (int bar = 0; bar < s.Bars; ++bar) {
    const Chord& chord = progression[static_cast<size_t>(bar) % progression.size()];
    const double b = bar * 4.0;
    for (int note : Voicing(chord, 53)) Pad(s, b, note, 4, 0.05f);
    for (double hit : {0.0, 2.5})
      for (int note : Voicing(chord, 60)) EPiano(s, s.Harmony, b + hit, note, 1.4, 0.07f);
    BassNote(s, b, BassPitch(chord), 1.4, 0.32f);
    BassNote(s, b + 1.5, BassPitch(chord, 7), 0.45, 0.24f);
    BassNote(s, b + 2, BassPitch(chord), 1.3, 0.3f);
    BassNote(s, b + 3.5, BassPitch(chord) + 12, 0.45, 0.22f);
    const bool full = bar >= 4;
    for (int eighth = 0; eighth < 8; ++eighth)
      Shaker(s.Drums, s.At(b + eighth * 0.5), eighth % 2 ? 0.14f : 0.08f, static_cast<uint32_t>(bar * 8 + eighth));
    if (full || bar >= 2) {
      Kick(s.Drums, s.At(b), 0.5f);
      Kick(s.Drums, s.At(b + 2), 0.42f);
    }
    Snare(s.Drums, s.At(b + 3), full ? 0.13f : 0.08f, static_cast<uint32_t>(500 + bar));
    if (full) Snare(s.Drums, s.At(b + 1), 0.11f, static_cast<uint32_t>(600 + bar));
  }
  Surf(s, 8, 0.06f);
  const auto scale = ScaleNotes(65, {0, 2, 4, 7, 9}, 72, 89);
  for (const auto& [firstBar, seed] : {std::pair{4, 3u}, std::pair{8, 4u}})
    for (const Note& n : Phrase(progression, firstBar, scale, seed)) Marimba(s.Lead, s.At(n.Beat), n.Midi, 0.2f);
  return s.Mixdown(0.35f, 0.5f, 0.84f);
}

Canvas Birds() {
  // Green hills with birdsong, also the bonus levels: 118 bpm, G major, plucked arpeggios and a flute.
  Song s(118, 16);
  // G, D, Em7, C add 9: the four-chord song every player already hums along to.
  const std::vector<Chord> progression{{55, {0, 4, 7}}, {62, {0, 4, 7}}, {64, {0, 3, 7, 10}}, {60, {0, 2, 4, 7}}};
  for (int bar = 0; bar < s.Bars; ++bar) {
    const Chord& chord = progression[static_cast<size_t>(bar) % progression.size()];
    const double b = bar * 4.0;
    const bool full = bar >= 4;
    for (int note : Voicing(chord, 55)) Pad(s, b, note, 4, 0.035f);
    std::vector<int> arp = Voicing(chord, 67);
    arp.push_back(arp[0] + 12);
    arp.push_back(arp[1] + 12);
    static constexpr std::array<size_t, 8> kArp{0, 1, 2, 3, 4, 3, 2, 1};
    for (size_t eighth = 0; eighth < kArp.size(); ++eighth) {
      const int note = arp[std::min(kArp[eighth], arp.size() - 1)];
      const uint32_t seed = static_cast<uint32_t>(bar * 16 + static_cast<int>(eighth));
      PluckNote(s.Harmony, s.At(b + 0.5 * static_cast<double>(eighth)), note, 0.55f, eighth % 2 ? 0.09f : 0.12f, 0.5f,
                seed);
    }
    if (full)
      for (double hit : {1.5, 3.5})
        for (int note : Voicing(chord, 60)) EPiano(s, s.Harmony, b + hit, note, 0.4, 0.045f);
    if (bar >= 2) {
      BassNote(s, b, BassPitch(chord), 0.7, 0.3f);
      BassNote(s, b + 1, BassPitch(chord), 0.45, 0.22f);
      BassNote(s, b + 1.5, BassPitch(chord, 7), 0.45, 0.22f);
      BassNote(s, b + 2, BassPitch(chord), 0.7, 0.28f);
      BassNote(s, b + 3, BassPitch(chord) + 12, 0.45, 0.2f);
      BassNote(s, b + 3.5, BassPitch(chord, 7), 0.45, 0.2f);
    } else {
      BassNote(s, b, BassPitch(chord), 3.5, 0.28f);
    }
    for (int eighth = 0; eighth < 8; ++eighth)
      Hat(s.Drums, s.At(b + eighth * 0.5), eighth % 2 ? 0.1f : 0.05f, 0.05f,
          static_cast<uint32_t>(2000 + bar * 8 + eighth));
    Kick(s.Drums, s.At(b), 0.55f);
    if (full) {
      Kick(s.Drums, s.At(b + 2), 0.5f);
      if (bar % 2) Kick(s.Drums, s.At(b + 2.5), 0.35f);
      Clap(s.Drums, s.At(b + 1), 0.2f, static_cast<uint32_t>(3000 + bar));
      Clap(s.Drums, s.At(b + 3), 0.22f, static_cast<uint32_t>(3100 + bar));
    }
  }
  const auto scale = ScaleNotes(55, {0, 2, 4, 7, 9}, 74, 91);
  const auto phraseA = Phrase(progression, 4, scale, 11);
  for (const Note& n : phraseA) Flute(s, n.Beat, n.Midi, n.Beats, 0.13f);
  for (const Note& n : Phrase(progression, 8, scale, 12)) Flute(s, n.Beat, n.Midi, n.Beats, 0.13f);
  // The last four bars answer on a glockenspiel: the opening tune once more, lighter.
  for (const Note& n : phraseA) Glockenspiel(s.Lead, s.At(n.Beat + 32), n.Midi, 0.1f);
  Rng birds(77);
  Canvas birdsong(s.Drums.Size(), true);
  for (int i = 0; i < 9; ++i) BirdCall(birdsong, s.At(s.Bars * 4.0 * (i + birds.Unit() * 0.8) / 9), birds);
  s.Lead.Mix(birdsong, 0.035f);
  return s.Mixdown(0.25f, 0.45f, 0.8f);
}

Canvas Desert() {
  // Desert scenery: 100 bpm, D mixolydian, kalimba in a 3+3+2 groove with hand drums.
  Song s(100, 16);
  // D, C, G, A7: the flat seventh chord gives the mixolydian, sunny-desert colour.
  const std::vector<Chord> progression{{62, {0, 4, 7}}, {60, {0, 4, 7}}, {55, {0, 4, 7}}, {57, {0, 4, 7, 10}}};
  static constexpr std::array<size_t, 8> kArp{0, 2, 1, 3, 1, 2, 4, 2};
  static constexpr std::array<int, 8> kDrums{0, 2, 1, 0, 0, 3, 1, 1};  // 0 low "doum", 1 high "tek", 2 rest, 3 slap
  for (int bar = 0; bar < s.Bars; ++bar) {
    const Chord& chord = progression[static_cast<size_t>(bar) % progression.size()];
    const double b = bar * 4.0;
    const bool full = bar >= 4;
    Pad(s, b, 50, 4, 0.035f);  // the drone on D under everything
    for (int note : Voicing(chord, 57)) Pad(s, b, note, 4, 0.025f);
    std::vector<int> arp = Voicing(chord, 62);
    arp.push_back(arp[0] + 12);
    arp.push_back(arp[1] + 12);
    for (size_t eighth = 0; eighth < kArp.size(); ++eighth) {
      const bool accent = eighth == 0 || eighth == 3 || eighth == 6;
      const double at = s.At(b + 0.5 * static_cast<double>(eighth));
      const int note = arp[std::min(kArp[eighth], arp.size() - 1)];
      Kalimba(s.Harmony, at, note, accent ? 0.15f : 0.08f);
      switch (kDrums[eighth]) {
        case 0:
          HandDrum(s.Drums, at, 110, eighth == 0 ? 0.35f : 0.25f);
          break;
        case 1:
          HandDrum(s.Drums, at, 235, 0.14f);
          break;
        case 3:
          HandDrum(s.Drums, at, 330, 0.16f);
          break;
        default:
          break;
      }
      Shaker(s.Drums, at, eighth % 2 ? 0.1f : 0.06f, static_cast<uint32_t>(4000 + bar * 8 + static_cast<int>(eighth)));
    }
    BassNote(s, b, BassPitch(chord), 1.4, 0.3f);
    BassNote(s, b + 1.5, BassPitch(chord), 1.4, 0.24f);
    BassNote(s, b + 3, BassPitch(chord, 7), 0.9, 0.24f);
    if (full) {
      Kick(s.Drums, s.At(b), 0.35f);
      Kick(s.Drums, s.At(b + 2), 0.3f);
    }
  }
  const auto scale = ScaleNotes(62, {0, 2, 4, 5, 7, 9, 10}, 69, 86);
  for (const Note& n : Phrase(progression, 4, scale, 21))
    PluckNote(s.Lead, s.At(n.Beat), n.Midi, s.Beats(n.Beats) + 0.3f, 0.28f, 0.85f,
              static_cast<uint32_t>(n.Midi * 3 + 5));
  for (const Note& n : Phrase(progression, 8, scale, 22)) Flute(s, n.Beat, n.Midi, n.Beats, 0.12f);
  return s.Mixdown(0.3f, 0.45f, 0.82f);
}

}  // namespace

const std::vector<MusicTrack>& MusicTracks() {
  static const std::vector<MusicTrack> kTracks{
      {"music_waves", "beach: 90 bpm in F, electric piano, marimba tune, soft surf, 32 s", Waves},
      {"music_birds", "hills with birdsong: 118 bpm in G, plucked arpeggios, flute then glockenspiel, 32.5 s", Birds},
      {"music_desert", "desert: 100 bpm in D mixolydian, kalimba 3+3+2 groove, hand drums, 38.4 s", Desert},
  };
  return kTracks;
}

}  // namespace tools
