#pragma once
// Small building blocks for the sound generator: a mono float buffer, oscillators, envelopes,
// one-pole and state-variable filters, seeded noise, and a 16-bit PCM WAV writer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift: the same seed renders the same file on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  // 0 <= x < 1
  double Uniform() { return (White() + 1.0) * 0.5; }
  int Below(int n) { return std::min(n - 1, static_cast<int>(Uniform() * n)); }

 private:
  uint32_t state_;
};

// Chamberlin state-variable filter; cutoff may change every sample (sweeps). Unstable near a
// quarter of the rate, hence the cap; use OnePole for anything brighter.
class Svf {
 public:
  void Set(double cutoffHz, double q) {
    f_ = 2.0 * std::sin(kPi * std::min(cutoffHz, kRate * 0.22) / kRate);
    damp_ = 1.0 / std::max(0.5, q);
  }
  float Low(float x) {
    Step(x);
    return static_cast<float>(low_);
  }
  float Band(float x) {
    Step(x);
    return static_cast<float>(band_);
  }
  float High(float x) {
    Step(x);
    return static_cast<float>(high_);
  }

 private:
  void Step(float x) {
    low_ += f_ * band_;
    high_ = x - low_ - damp_ * band_;
    band_ += f_ * high_;
  }
  double f_ = 0.1, damp_ = 1.0, low_ = 0, band_ = 0, high_ = 0;
};

class OnePole {
 public:
  void Set(double cutoffHz) { a_ = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate); }
  float Low(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
  }
  float High(float x) { return x - Low(x); }

 private:
  double a_ = 0.5, y_ = 0;
};

// Attack then exponential decay; `decay` is the time to fall to about -60 dB.
inline float Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-6.9 * (t - attack) / decay));
}

// Linear attack, sustain, linear release over [0, length].
inline float Ar(double t, double attack, double release, double length) {
  if (t < 0 || t > length) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
  return static_cast<float>(std::min(a, r));
}

// Sum of sine partials {ratio, gain}, each decaying faster the higher it is: bells, marimba, kalimba.
struct Partial {
  double ratio, gain, decayScale;
};
inline void AddTone(Buffer& out, double start, double hz, double length, double gain, double attack, double decay,
                    const std::vector<Partial>& partials) {
  size_t s0 = Samples(start), n = Samples(length);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  const double tail = static_cast<double>(Samples(0.01));  // a cut-off still sounding would click
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    if (f >= kRate * 0.45) continue;
    double w = 2.0 * kPi * f / kRate;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      double end = std::min(1.0, static_cast<double>(n - i) / tail);
      out[s0 + i] += static_cast<float>(gain * p.gain * end * Pluck(t, attack, decay * p.decayScale) * std::sin(w * i));
    }
  }
}

inline void Mix(Buffer& out, const Buffer& in, double start, double gain) {
  size_t s0 = Samples(start);
  if (out.size() < s0 + in.size()) out.resize(s0 + in.size(), 0.0f);
  for (size_t i = 0; i < in.size(); ++i) out[s0 + i] += static_cast<float>(in[i] * gain);
}

// Scales to `peak` and ramps the first and last few milliseconds so no file starts or ends on a click.
inline void Finish(Buffer& b, float peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  if (m > 0) {
    for (float& x : b) x *= peak / m;
  }
  size_t ramp = std::min(b.size() / 2, Samples(0.003));
  for (size_t i = 0; i < ramp; ++i) {
    float g = static_cast<float>(i) / ramp;
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

inline bool WriteWav(const std::string& path, const Buffer& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  uint32_t data = static_cast<uint32_t>(b.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + data);
  std::fwrite("WAVE", 1, 4, f);
  std::fwrite("fmt ", 1, 4, f);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(data);
  for (float x : b) {
    auto s = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<uint16_t>(s));
  }
  bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace synth
