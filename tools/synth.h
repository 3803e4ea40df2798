#pragma once
// Synth: the few sound-making parts the build-time generator makes every effect and music
// track from — oscillators with glides and vibrato, FM bells, plucked strings, filtered
// noise, drums, an echo and a small reverb. Everything draws into a Canvas of mono float
// samples at 44.1 kHz; a looping canvas wraps what runs past its end back onto its start,
// which is what makes a music track loop without a seam. No clocks, no system random:
// the same build writes the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

constexpr int kRate = 44100;

using Samples = std::vector<float>;

size_t Frames(double seconds);
double MidiToHz(double note);

// xorshift32: a tiny deterministic noise and choice source.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  float Bipolar();            // [-1, 1)
  float Unit();               // [0, 1)
  int Range(int lo, int hi);  // [lo, hi]

 private:
  uint32_t state_;
};

class Canvas {
 public:
  Canvas(size_t frames, bool loops) : samples_(frames, 0.f), loops_(loops) {}
  explicit Canvas(double seconds, bool loops = false) : Canvas(Frames(seconds), loops) {}

  size_t Size() const { return samples_.size(); }
  bool Loops() const { return loops_; }
  // Adds at a frame; past the end it wraps when looping and is dropped otherwise.
  void Add(size_t frame, float value) {
    if (frame >= samples_.size()) {
      if (!loops_) return;
      frame %= samples_.size();
    }
    samples_[frame] += value;
  }
  void Mix(const Canvas& other, float gain);
  Samples& Data() { return samples_; }
  const Samples& Data() const { return samples_; }

 private:
  Samples samples_;
  bool loops_;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Amplitude over a note: a linear attack, then an exponential decay (0 = held), then a
// linear release that ends the note at Length seconds.
struct Envelope {
  float Attack = 0.005f;
  float Decay = 0;  // seconds for the level to fall to 1/e
  float Length = 0.2f;
  float Release = 0.02f;
};

struct ToneParams {
  double Hz = 440;
  double EndHz = 0;  // 0: no glide
  float GlideSeconds = 0;
  Wave Shape = Wave::Sine;
  float Gain = 0.5f;
  Envelope Env;
  float VibratoHz = 0;
  float VibratoSemitones = 0;
  float VibratoDelay = 0;  // seconds before the vibrato sets in, as a player would
};
void Tone(Canvas& canvas, double atSeconds, const ToneParams& params);

// Two-operator FM: a modulator at Ratio × Hz bends the carrier's phase by an index that
// decays from Index to a fraction of it — the bright strike and mellow tail of bells,
// electric pianos, kalimbas and marimbas.
struct FmParams {
  double Hz = 440;
  double Ratio = 1;
  float Index = 1;
  float IndexDecay = 0.2f;  // seconds to 1/e
  float Gain = 0.5f;
  Envelope Env;
};
void Fm(Canvas& canvas, double atSeconds, const FmParams& params);

// Karplus–Strong plucked string: a burst of noise circulating in a delay line one period long.
struct PluckParams {
  double Hz = 220;
  float Gain = 0.5f;
  float Length = 1;
  float Brightness = 0.6f;  // 0 dull .. 1 bright excitation
  float Sustain = 0.996f;   // per-pass loss: higher rings longer
  uint32_t Seed = 1;
};
void Pluck(Canvas& canvas, double atSeconds, const PluckParams& params);

enum class FilterMode { LowPass, BandPass, HighPass };

// Noise through a resonant filter whose cutoff glides exponentially from Hz to EndHz.
struct NoiseParams {
  FilterMode Mode = FilterMode::BandPass;
  double Hz = 1000;
  double EndHz = 0;     // 0: fixed cutoff
  float Resonance = 1;  // Q
  float Gain = 0.5f;
  Envelope Env;
  uint32_t Seed = 7;
};
void Noise(Canvas& canvas, double atSeconds, const NoiseParams& params);

// [SECTION] drums, soft and round for a cheerful game
void Kick(Canvas& canvas, double atSeconds, float gain);
void Snare(Canvas& canvas, double atSeconds, float gain, uint32_t seed);
void Clap(Canvas& canvas, double atSeconds, float gain, uint32_t seed);
void Hat(Canvas& canvas, double atSeconds, float gain, float length, uint32_t seed);
void Shaker(Canvas& canvas, double atSeconds, float gain, uint32_t seed);
void HandDrum(Canvas& canvas, double atSeconds, double hz, float gain);

// [SECTION] processing
// Feedback echo; on a one-shot canvas the repeats past the end are lost, so leave room.
void Echo(Canvas& canvas, double delaySeconds, float feedback, float wet);
// Small room reverb (four combs, two all-passes). A looping canvas is run twice so the
// tail of the last bar rings on into the first.
Canvas Reverb(const Canvas& send, float roomSize, float damping);
void LowPass(Canvas& canvas, double hz);
void HighPass(Canvas& canvas, double hz);
// Gentle tanh limiting, then scaling so the loudest sample sits at peak.
void Master(Canvas& canvas, float drive, float peak);
// Short ramps at both ends so a one-shot never clicks.
void FadeEdges(Canvas& canvas, double inSeconds, double outSeconds);

}  // namespace tools
