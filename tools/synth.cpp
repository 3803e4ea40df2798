/*
 * Draws voices frame by frame into a Canvas, then shapes the finished mix. A voice turns its start
 * time into a frame, builds an EnvelopeRunner and, for Length() frames, adds one oscillator,
 * string or filtered-noise sample scaled by Next() and Gain; the drums are calls to Tone and Noise
 * with preset shapes. The processing functions work on the whole canvas, so they belong after the
 * voices they should affect. Calls share only a constant sine table; filters, random generators
 * and delay lines are local to each call.
 */
#include "tools/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A table sine is several times cheaper than std::sin and far below what anyone hears.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values_[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  float At(double cycles) const {
    double wrapped = cycles - static_cast<double>(static_cast<int64_t>(cycles));
    if (wrapped < 0) wrapped += 1;
    const double position = wrapped * kSize;
    // Adding 1 to a tiny negative fraction can round to exactly 1, giving position 4096. The cap
    // keeps index at 4095 with t = 1, which reads the table's extra closing entry.
    const size_t index = std::min(static_cast<size_t>(position), static_cast<size_t>(kSize - 1));
    const float t = static_cast<float>(position - static_cast<double>(index));
    return values_[index] + (values_[index + 1] - values_[index]) * t;
  }

 private:
  std::array<float, kSize + 1> values_{};
};

const SineTable kSines;

inline float Sine(double cycles) { return kSines.At(cycles); }

// Square and saw are summed from a dozen harmonics: soft-edged, never harsh, never aliased.
float WaveAt(Wave shape, double phase, double hz) {
  switch (shape) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Triangle: {
      const double p = phase - std::floor(phase);
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    case Wave::Square:
    case Wave::Saw: {
      // Keeps harmonics at or below 11 kHz for fundamentals up to that pitch. At 440 Hz the
      // quotient 25 is capped to 12; at 2000 Hz it is 5, so a saw sums harmonics 1 to 5 and a
      // square 1, 3 and 5.
      const int limit = std::clamp(static_cast<int>(11000 / std::max(hz, 1.0)), 1, 12);
      const bool square = shape == Wave::Square;
      float sum = 0;
      for (int k = 1; k <= limit; k += square ? 2 : 1) {
        const float sign = (!square && k % 2 == 0) ? -1.f : 1.f;
        sum += sign * Sine(phase * k) / static_cast<float>(k);
      }
      return sum * (square ? 1.1f : 0.6f);
    }
  }
  return 0;
}

// Walks an Envelope one frame at a time without calling exp per frame.
class EnvelopeRunner {
 public:
  // decayStep_ is the factor per frame that brings the level to 1/e after Decay seconds, or 1 for
  // a held note. Release is at least one frame, so Next never divides by zero.
  explicit EnvelopeRunner(const Envelope& env)
      : attack_(Frames(env.Attack)),
        length_(Frames(env.Length)),
        release_(std::max<size_t>(Frames(env.Release), 1)),
        decayStep_(env.Decay > 0 ? std::exp(-1.0 / (env.Decay * kRate)) : 1.0) {}

  size_t Length() const { return length_; }

  float Next() {
    float level;
    if (frame_ < attack_) {
      level = static_cast<float>(frame_) / static_cast<float>(attack_);
    } else {
      level = static_cast<float>(decay_);
      decay_ *= decayStep_;
    }
    // The release scales the level the attack or decay has reached instead of replacing it. With a
    // release of 882 frames, the last frame has left = 1 and is scaled by 1/882; a call past
    // Length() yields 0.
    if (frame_ + release_ > length_) {
      const size_t left = length_ > frame_ ? length_ - frame_ : 0;
      level *= static_cast<float>(left) / static_cast<float>(release_);
    }
    ++frame_;
    return level;
  }

 private:
  size_t attack_;
  size_t length_;
  size_t release_;
  double decayStep_;
  double decay_ = 1;
  size_t frame_ = 0;
};

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class Svf {
 public:
  // Changes the coefficients but keeps ic1_ and ic2_, so a sweep carries on without a restart. The
  // cutoff is capped at 19845 Hz because tan grows without bound towards half the sample rate.
  void Set(double hz, float q) {
    const double g = std::tan(std::numbers::pi * std::min(hz, 0.45 * kRate) / kRate);
    k_ = 1.0 / std::max(q, 0.05f);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // One step yields all three responses: v1 is the band-pass, v2 the low-pass, and the high-pass
  // is what the input has left without them. Set must come first, since the coefficients start at
  // zero.
  float Process(float input, FilterMode mode) {
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (mode) {
      case FilterMode::LowPass:
        return static_cast<float>(v2);
      case FilterMode::BandPass:
        return static_cast<float>(v1);
      case FilterMode::HighPass:
        return static_cast<float>(input - k_ * v1 - v2);
    }
    return 0;
  }

 private:
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// An equal ratio per frame makes the glide even in pitch, not in hertz: 140 to 48 Hz over 3969
// frames gives about 0.99973. fromHz must be above zero.
double GlideStep(double fromHz, double toHz, size_t frames) {
  return frames > 0 && toHz > 0 ? std::pow(toHz / fromHz, 1.0 / static_cast<double>(frames)) : 1.0;
}

}  // namespace

size_t Frames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kRate)); }

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A zero state would stay zero for good, so the constructor replaces a zero seed; from any other
// state the shifts never reach zero.
uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Rng::Unit() { return static_cast<float>(Next() >> 8) / 16777216.f; }
float Rng::Bipolar() { return Unit() * 2.f - 1.f; }
int Rng::Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

void Canvas::Mix(const Canvas& other, float gain) {
  for (size_t i = 0; i < other.Size(); ++i) Add(i, other.samples_[i] * gain);
}

// [SECTION] voices

void Tone(Canvas& canvas, double atSeconds, const ToneParams& params) {
  const size_t start = Frames(atSeconds);
  EnvelopeRunner env(params.Env);
  // With a target set, the glide lasts at least one frame, so a GlideSeconds of 0 jumps to EndHz
  // after the first sample.
  const size_t glideFrames = params.EndHz > 0 ? std::max<size_t>(Frames(params.GlideSeconds), 1) : 0;
  const double glideStep = GlideStep(params.Hz, params.EndHz, glideFrames);
  const size_t vibratoStart = Frames(params.VibratoDelay);
  double hz = params.Hz;
  double phase = 0;
  for (size_t i = 0; i < env.Length(); ++i) {
    double now = hz;
    if (params.VibratoSemitones > 0 && i >= vibratoStart) {
      const double t = static_cast<double>(i - vibratoStart) / kRate;
      const double fadeIn = std::min(t / 0.15, 1.0);
      // One unit of VibratoSemitones swings the pitch by up to 5.78 percent, about 25 Hz either
      // way at 440. Only now is bent, so the glide in hz is undisturbed.
      now *= 1.0 + 0.0578 * params.VibratoSemitones * fadeIn * Sine(params.VibratoHz * t);
    }
    // Summing the phase, rather than multiplying pitch by time, keeps the wave continuous while
    // the pitch moves.
    phase += now / kRate;
    canvas.Add(start + i, WaveAt(params.Shape, phase, now) * env.Next() * params.Gain);
    if (i < glideFrames) hz *= glideStep;
  }
}

void Fm(Canvas& canvas, double atSeconds, const FmParams& params) {
  const size_t start = Frames(atSeconds);
  EnvelopeRunner env(params.Env);
  const double indexStep = std::exp(-1.0 / (std::max(params.IndexDecay, 0.001f) * kRate));
  // A little modulation stays on so the tail keeps some colour.
  const double indexFloor = 0.12 * params.Index;
  double index = params.Index - indexFloor;
  const double carrierStep = params.Hz / kRate;
  const double modulatorStep = params.Hz * params.Ratio / kRate;
  for (size_t i = 0; i < env.Length(); ++i) {
    const double t = static_cast<double>(i);
    // The index is in radians while Sine counts cycles, hence the division. It starts at
    // params.Index and settles towards 12 percent of it.
    const double modulation = (indexFloor + index) / kTwoPi * Sine(modulatorStep * t);
    canvas.Add(start + i, Sine(carrierStep * t + modulation) * env.Next() * params.Gain);
    index *= indexStep;
  }
}

void Pluck(Canvas& canvas, double atSeconds, const PluckParams& params) {
  const size_t start = Frames(atSeconds);
  // The averaging filter delays by half a frame, so the line is half a frame short.
  const auto period = static_cast<size_t>(std::max(2.0, std::round(kRate / params.Hz - 0.5)));
  // At 220 Hz the period is round(200.45 - 0.5) = 200 frames; with the filter's half frame the
  // string sounds at about 219.95 Hz. The minimum of 2 keeps position and next distinct.
  std::vector<float> line(period);
  Rng rng(params.Seed);
  const float smoothing = 0.1f + 0.9f * std::clamp(params.Brightness, 0.f, 1.f);
  float low = 0;
  float mean = 0;
  for (auto& sample : line) {
    low += smoothing * (rng.Bipolar() - low);
    sample = low;
    mean += low;
  }
  mean /= static_cast<float>(period);
  for (auto& sample : line) sample -= mean;  // no offset, no thump

  // This envelope only holds, then releases over the last 30 ms; the string's own fading comes
  // from the loop below.
  EnvelopeRunner env({0.0f, 0.f, params.Length, 0.03f});
  size_t position = 0;
  for (size_t i = 0; i < env.Length(); ++i) {
    const size_t next = position + 1 == period ? 0 : position + 1;
    const float current = line[position];
    // Averaging neighbours wears down the high partials first, and Sustain weakens the whole lap.
    // At the last slot next is 0, already rewritten in this lap, which is right: it holds the
    // sample that follows in time.
    line[position] = params.Sustain * 0.5f * (current + line[next]);
    position = next;
    canvas.Add(start + i, current * env.Next() * params.Gain);
  }
}

void Noise(Canvas& canvas, double atSeconds, const NoiseParams& params) {
  const size_t start = Frames(atSeconds);
  EnvelopeRunner env(params.Env);
  const double step = GlideStep(params.Hz, params.EndHz, env.Length());
  Rng rng(params.Seed);
  Svf filter;
  double hz = params.Hz;
  for (size_t i = 0; i < env.Length(); ++i) {
    if (i % 16 == 0) filter.Set(hz, params.Resonance);  // a cutoff step every 0.4 ms is smooth
    canvas.Add(start + i, filter.Process(rng.Bipolar(), params.Mode) * env.Next() * params.Gain);
    hz *= step;
  }
}

// [SECTION] drums

void Kick(Canvas& canvas, double atSeconds, float gain) {
  Tone(canvas, atSeconds,
       {.Hz = 140, .EndHz = 48, .GlideSeconds = 0.09f, .Gain = gain, .Env = {0.002f, 0.16f, 0.38f, 0.08f}});
  Noise(canvas, atSeconds,
        {.Mode = FilterMode::LowPass,
         .Hz = 2500,
         .Gain = gain * 0.25f,
         .Env = {0.0005f, 0.004f, 0.012f, 0.004f},
         .Seed = 11});
}

void Snare(Canvas& canvas, double atSeconds, float gain, uint32_t seed) {
  Tone(canvas, atSeconds,
       {.Hz = 220,
        .EndHz = 180,
        .GlideSeconds = 0.04f,
        .Shape = Wave::Triangle,
        .Gain = gain * 0.5f,
        .Env = {0.001f, 0.05f, 0.14f, 0.04f}});
  Noise(canvas, atSeconds,
        {.Mode = FilterMode::BandPass,
         .Hz = 2400,
         .EndHz = 1500,
         .Resonance = 0.6f,
         .Gain = gain,
         .Env = {0.001f, 0.07f, 0.2f, 0.06f},
         .Seed = seed});
}

// The short bursts start at 0, 11 and 22 ms and last 20 ms each, so they overlap; the longer tail
// starts at 33 ms. The seed offsets give each one different noise.
void Clap(Canvas& canvas, double atSeconds, float gain, uint32_t seed) {
  // A clap is a few hands landing a hair apart, then the room.
  for (int hit = 0; hit < 3; ++hit)
    Noise(canvas, atSeconds + 0.011 * hit,
          {.Mode = FilterMode::BandPass,
           .Hz = 1300,
           .Resonance = 1.2f,
           .Gain = gain * 0.8f,
           .Env = {0.0005f, 0.006f, 0.02f, 0.006f},
           .Seed = seed + static_cast<uint32_t>(hit)});
  Noise(canvas, atSeconds + 0.033,
        {.Mode = FilterMode::BandPass,
         .Hz = 1200,
         .Resonance = 0.9f,
         .Gain = gain,
         .Env = {0.001f, 0.06f, 0.18f, 0.05f},
         .Seed = seed + 7});
}

// Decay is 0.3 of length, so hats of different lengths keep one shape and have decayed to roughly
// 4 percent by their end, even before the release is applied.
void Hat(Canvas& canvas, double atSeconds, float gain, float length, uint32_t seed) {
  Noise(canvas, atSeconds,
        {.Mode = FilterMode::HighPass,
         .Hz = 7500,
         .Resonance = 0.8f,
         .Gain = gain,
         .Env = {0.0005f, length * 0.3f, length, 0.01f},
         .Seed = seed});
}

void Shaker(Canvas& canvas, double atSeconds, float gain, uint32_t seed) {
  Noise(canvas, atSeconds,
        {.Mode = FilterMode::BandPass,
         .Hz = 6500,
         .Resonance = 1.1f,
         .Gain = gain,
         .Env = {0.012f, 0.03f, 0.08f, 0.03f},
         .Seed = seed});
}

void HandDrum(Canvas& canvas, double atSeconds, double hz, float gain) {
  Tone(canvas, atSeconds,
       {.Hz = hz * 1.35, .EndHz = hz, .GlideSeconds = 0.035f, .Gain = gain, .Env = {0.001f, 0.11f, 0.32f, 0.06f}});
  Noise(canvas, atSeconds,
        {.Mode = FilterMode::BandPass,
         .Hz = hz * 4,
         .Resonance = 2.f,
         .Gain = gain * 0.35f,
         .Env = {0.0005f, 0.015f, 0.04f, 0.01f},
         .Seed = static_cast<uint32_t>(hz)});
}

// [SECTION] processing

void Echo(Canvas& canvas, double delaySeconds, float feedback, float wet) {
  const size_t delay = std::max<size_t>(Frames(delaySeconds), 1);
  Samples& data = canvas.Data();
  Samples repeats(data.size(), 0.f);
  // Repeats are kept apart from data so that the wet mix is not fed back. An impulse of 1 with
  // feedback 0.5 and wet 0.4 returns as 0.2, 0.1, 0.05.
  for (size_t i = delay; i < data.size(); ++i) repeats[i] = feedback * (data[i - delay] + repeats[i - delay]);
  for (size_t i = 0; i < data.size(); ++i) data[i] += wet * repeats[i];
}

// Returns only the reverberated sound and leaves send unchanged, so the caller mixes the result
// in. The combs run side by side and are summed, then the all-passes follow in turn. roomSize is
// the combs' feedback gain and must stay below 1 for the tail to die away; more damping darkens
// each repeat.
Canvas Reverb(const Canvas& send, float roomSize, float damping) {
  struct Comb {
    std::vector<float> Line;
    size_t Position = 0;
    float Low = 0;
  };
  struct AllPass {
    std::vector<float> Line;
    size_t Position = 0;
  };
  std::array<Comb, 4> combs{Comb{std::vector<float>(1557)}, Comb{std::vector<float>(1617)},
                            Comb{std::vector<float>(1491)}, Comb{std::vector<float>(1422)}};
  std::array<AllPass, 2> allPasses{AllPass{std::vector<float>(556)}, AllPass{std::vector<float>(225)}};

  Canvas out(send.Size(), send.Loops());
  const size_t size = send.Size();
  const size_t total = send.Loops() ? 2 * size : size;
  for (size_t n = 0; n < total; ++n) {
    const float input = send.Data()[n % size] * 0.25f;
    float sum = 0;
    for (auto& comb : combs) {
      const float delayed = comb.Line[comb.Position];
      comb.Low = delayed * (1 - damping) + comb.Low * damping;
      comb.Line[comb.Position] = input + comb.Low * roomSize;
      if (++comb.Position == comb.Line.size()) comb.Position = 0;
      sum += delayed;
    }
    for (auto& pass : allPasses) {
      const float delayed = pass.Line[pass.Position];
      pass.Line[pass.Position] = sum + delayed * 0.5f;
      if (++pass.Position == pass.Line.size()) pass.Position = 0;
      sum = delayed - sum;
    }
    // On a loop the first pass only fills the reverb; the second is what we keep.
    if (n + size >= total) out.Data()[n + size - total] = sum;
  }
  return out;
}

void LowPass(Canvas& canvas, double hz) {
  const float a = static_cast<float>(1 - std::exp(-kTwoPi * hz / kRate));
  Samples& data = canvas.Data();
  float low = 0;
  // On a loop, settle the filter on the end first so the start continues from it.
  if (canvas.Loops())
    for (float sample : data) low += a * (sample - low);
  for (float& sample : data) {
    low += a * (sample - low);
    sample = low;
  }
}

void HighPass(Canvas& canvas, double hz) {
  // The copy keeps the loop flag, so LowPass settles it on the end first and the subtraction stays
  // continuous across the seam.
  Canvas low = canvas;
  LowPass(low, hz);
  for (size_t i = 0; i < canvas.Size(); ++i) canvas.Data()[i] -= low.Data()[i];
}

void Master(Canvas& canvas, float drive, float peak) {
  Samples& data = canvas.Data();
  float loudest = 0;
  for (float sample : data) loudest = std::max(loudest, std::abs(sample));
  if (loudest <= 0) return;
  const float shape = std::tanh(drive);
  float after = 0;
  for (float& sample : data) {
    // Dividing by loudest makes drive act alike at any mix level, and dividing by shape takes the
    // loudest sample to 1. With drive 2, a sample at half of loudest becomes tanh(1) / tanh(2),
    // about 0.79. drive must be above zero, or shape is 0.
    sample = std::tanh(drive * sample / loudest) / shape;
    after = std::max(after, std::abs(sample));
  }
  for (float& sample : data) sample *= peak / after;
}

// A ramp takes its outermost sample to exactly 0, and a time of 0 skips it. Ramps are cut to the
// canvas length; where they overlap, both gains apply.
void FadeEdges(Canvas& canvas, double inSeconds, double outSeconds) {
  Samples& data = canvas.Data();
  const size_t in = std::min(Frames(inSeconds), data.size());
  const size_t out = std::min(Frames(outSeconds), data.size());
  for (size_t i = 0; i < in; ++i) data[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) data[data.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace tools
