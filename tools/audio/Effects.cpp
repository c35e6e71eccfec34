/*
 * Renders the game's short sound effects in code, as mono float buffers. A recipe starts from
 * silence and lets the voices (sweeps, glides, ticks, brass, bells) add into one buffer at their
 * own start times; a voice that runs past the end grows it. Finish comes last and scales the sum
 * to the chosen peak, so gains inside a recipe only set the balance between layers. Noise seeds
 * are fixed, which makes a render repeatable. The table at the end pairs names with recipes.
 */
#include "Effects.h"

namespace synth {
namespace {

// Each entry is ratio, gain, decay scale. AddTone leaves out partials from 0.45 of the rate (about
// 9.9 kHz) up: for the E6 in EndStep, 8.93 would land near 11.8 kHz and is dropped.
const std::vector<Partial> kBell = {{1, 1, 1}, {2.0, 0.3, 0.6}, {2.76, 0.22, 0.45}, {5.4, 0.1, 0.3}, {8.93, 0.05, 0.2}};
// Meant for high notes, where little of it remains: at C7 the 5.4 partial is already over
// AddTone's limit, and at C8 only the fundamental sounds.
const std::vector<Partial> kGlock = {{1, 1, 1}, {2.76, 0.35, 0.5}, {5.4, 0.15, 0.3}};

// Band-passed noise whose centre glides exponentially from `fromHz` to `toHz` under a swell.
void Swish(Buffer& out, double start, double length, double fromHz, double toHz, double q, double gain, uint32_t seed,
           double flutter = 0) {
  Noise noise(seed);
  Svf band, band2;  // two in a row: steep enough sides that the moving centre is heard
  OnePole wobble;
  wobble.Set(9);
  size_t s0 = Samples(start), n = Samples(length);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    double u = static_cast<double>(i) / n;
    // Equal times cover equal ratios, so 450 to 4500 Hz passes about 1423 Hz halfway. Both ends
    // must be above zero.
    double centre = fromHz * std::pow(toHz / fromHz, u);
    band.Set(centre, q);
    band2.Set(centre, q);
    // u stays below 1, so the sine is never negative, which a power of 1.5 could not take.
    double swell = std::pow(std::sin(kPi * u), 1.5);
    // Fabric rustles: slow random amplitude on top of the swell.
    double rustle = flutter > 0 ? 1.0 - flutter + flutter * 4.0 * std::fabs(wobble.Low(noise.White())) : 1.0;
    // Each filter stage has a gain of about q at its centre; dividing by q squared (6.25 for a q
    // of 2.5) keeps a sharper sweep from getting louder there.
    out[s0 + i] += static_cast<float>(gain * swell * rustle * band2.Band(band.Band(noise.White())) / (q * q));
  }
}

// A sine whose pitch glides exponentially, with a pluck envelope.
void Glide(Buffer& out, double start, double length, double fromHz, double toHz, double glideTime, double gain,
           double attack, double decay) {
  size_t s0 = Samples(start), n = Samples(length);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double u = std::min(1.0, t / glideTime);
    // The phase is summed sample by sample because the pitch moves; computing it from t and the
    // current pitch would bend the glide. After glideTime the pitch holds: Button falls from 1250
    // to 680 Hz in 0.04 s, then stays.
    phase += 2.0 * kPi * fromHz * std::pow(toHz / fromHz, u) / kRate;
    out[s0 + i] += static_cast<float>(gain * Pluck(t, attack, decay) * std::sin(phase));
  }
}

void NoiseTick(Buffer& out, double start, double length, double centreHz, double gain, uint32_t seed) {
  Noise noise(seed);
  Svf band;
  band.Set(centreHz, 2.0);
  size_t s0 = Samples(start), n = Samples(length);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    // The decay equals the length, so the tick has fallen to about -60 dB when it stops and needs
    // no fade of its own.
    out[s0 + i] += static_cast<float>(gain * Pluck(t, 0.0005, length) * band.Band(noise.White()));
  }
}

// A band-limited saw through a low-pass that opens with the envelope: a soft brass voice.
void Brass(Buffer& out, double start, double hz, double length, double gain) {
  // The release is added after `length`, so a note sounds 0.15 s longer than asked. In Win the
  // 0.11 s run notes last 0.26 s and overlap, as they start 0.12 s apart.
  size_t s0 = Samples(start), n = Samples(length + 0.15);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  Svf lowpass;
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = Ar(t, 0.03, 0.15, length + 0.15) * (t < 0.08 ? 1.0 : 0.85);
    double vibrato = t > 0.2 ? 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t) : 1.0;
    phase += 2.0 * kPi * hz * vibrato / kRate;
    double saw = 0;
    // Harmonics stop below 0.45 of the rate to avoid aliasing: C5 gets all ten, C6 only nine.
    for (int k = 1; k <= 10 && hz * k < kRate * 0.45; ++k) saw += std::sin(phase * k) / k;
    // The cutoff follows the envelope from 500 Hz up to 3700 Hz, so the tone brightens on the
    // attack and dulls on the release.
    lowpass.Set(500 + 3200 * env, 0.8);
    out[s0 + i] += static_cast<float>(gain * env * lowpass.Low(static_cast<float>(saw)));
  }
}

Buffer Button() {
  Buffer b(Samples(0.12), 0.0f);
  Glide(b, 0, 0.12, 1250, 680, 0.04, 1.0, 0.001, 0.07);
  NoiseTick(b, 0, 0.006, 3000, 0.25, 7);
  Finish(b, 0.55f);
  return b;
}

Buffer Blink() {
  Buffer b(Samples(0.6), 0.0f);
  const double notes[] = {96, 100, 103, 108};  // C7 E7 G7 C8
  // Each note is shortened by as much as it starts late, so all four end together at 0.6 s, with
  // the buffer.
  for (int i = 0; i < 4; ++i)
    AddTone(b, 0.045 * i, MidiToHz(notes[i]), 0.6 - 0.045 * i, 1.0 - 0.15 * i, 0.002, 0.32, kGlock);
  Swish(b, 0, 0.4, 4000, 4800, 3, 0.05, 21);
  Finish(b, 0.6f);
  return b;
}

Buffer ScreenShoot() {
  Buffer b(Samples(0.32), 0.0f);
  // Two blades: the opening snap, then the close a little lower, each with a small body thump.
  NoiseTick(b, 0.0, 0.03, 3200, 1.0, 3);
  NoiseTick(b, 0.0, 0.05, 1200, 0.5, 4);
  Glide(b, 0.0, 0.06, 220, 140, 0.03, 0.45, 0.001, 0.04);
  NoiseTick(b, 0.085, 0.04, 2300, 0.9, 5);
  NoiseTick(b, 0.085, 0.07, 900, 0.45, 6);
  Glide(b, 0.085, 0.08, 180, 110, 0.04, 0.4, 0.001, 0.05);
  Finish(b, 0.75f);
  return b;
}

Buffer Win() {
  Buffer b(Samples(2.0), 0.0f);
  const double run[] = {72, 76, 79};  // C5 E5 G5, then the chord on C
  for (int i = 0; i < 3; ++i) Brass(b, 0.12 * i, MidiToHz(run[i]), 0.11, 0.5);
  for (double note : {72.0, 76.0, 79.0, 84.0}) Brass(b, 0.36, MidiToHz(note), 1.1, note == 84 ? 0.45 : 0.3);
  const double sparkle[] = {96, 100, 103, 108, 103, 108};
  for (int i = 0; i < 6; ++i)
    AddTone(b, 0.4 + 0.07 * i, MidiToHz(sparkle[i]), 1.5 - 0.07 * i, 0.12, 0.002, 0.5, kGlock);
  Finish(b, 0.8f);
  return b;
}

// Going back swaps the ends of both the noise sweep and the octave glide, so the two buttons
// mirror each other.
Buffer StepWhoosh(bool forward) {
  Buffer b(Samples(0.36), 0.0f);
  Swish(b, 0, 0.34, forward ? 450 : 4500, forward ? 4500 : 450, 2.5, 1.0, forward ? 31 : 32);
  Glide(b, 0, 0.34, forward ? 520 : 1040, forward ? 1040 : 520, 0.3, 0.12, 0.08, 0.4);
  Finish(b, 0.6f);
  return b;
}
Buffer NextButton() { return StepWhoosh(true); }
Buffer PrevButton() { return StepWhoosh(false); }

Buffer EndStep() {
  Buffer b(Samples(1.6), 0.0f);
  AddTone(b, 0.0, MidiToHz(79), 1.6, 0.8, 0.003, 1.1, kBell);    // G5
  AddTone(b, 0.14, MidiToHz(84), 1.4, 1.0, 0.003, 1.2, kBell);   // C6
  AddTone(b, 0.14, MidiToHz(88), 1.4, 0.35, 0.003, 1.0, kBell);  // E6
  Finish(b, 0.7f);
  return b;
}

Buffer NumberRun() {
  const double length = 5.0, step = 0.055;
  Buffer b(Samples(length), 0.0f);
  // Gives 89 ticks, the last at 4.84 s. That is before 4.95 s, where the fade-out below reaches
  // zero and would turn negative.
  int count = static_cast<int>((length - 0.1) / step);
  for (int i = 0; i < count; ++i) {
    double t = i * step;
    double u = t / length;
    double fade = std::min({1.0, t / 0.15, (length - 0.05 - t) / 0.5});
    // Tick 18 at 0.99 s stays at 0.6; tick 19 at 1.045 s is the first of its second and gets 1.0.
    double accent = std::fmod(t + 1e-6, 1.0) < step ? 1.0 : 0.6;  // each counter second starts stronger
    // The base climbs from 1400 Hz towards 2200 Hz, and odd ticks sit 120 Hz higher, so neighbours
    // alternate.
    double hz = 1400 + 800 * u + (i % 2) * 120;
    Glide(b, t, 0.03, hz, hz * 0.9, 0.02, 0.6 * accent * fade, 0.0005, 0.018);
    // A seed per tick keeps the bursts from being identical. Svf caps the centre at 0.22 of the
    // rate, 4851 Hz.
    NoiseTick(b, t, 0.004, 5000, 0.3 * accent * fade, static_cast<uint32_t>(100 + i));
  }
  Finish(b, 0.6f);
  return b;
}

Buffer Emoji() {
  Buffer b(Samples(0.26), 0.0f);
  Glide(b, 0.0, 0.16, 330, 1050, 0.05, 1.0, 0.008, 0.12);
  // The second, higher chirp enters at half the gain while the first still sounds.
  Glide(b, 0.07, 0.16, 520, 1500, 0.04, 0.5, 0.008, 0.1);
  Finish(b, 0.6f);
  return b;
}

Buffer Transition(bool in) {
  Buffer b(Samples(1.0), 0.0f);
  Swish(b, 0, 0.85, in ? 300 : 4800, in ? 4800 : 300, 2.5, 1.0, in ? 41 : 42);
  const double notes[] = {84, 86, 88, 91, 93, 96};  // C6 pentatonic up (down when leaving)
  // Notes start 85 ms apart and all end at 1.0 s; leaving plays them in reverse, matching the
  // falling sweep.
  for (int i = 0; i < 6; ++i) {
    double note = in ? notes[i] : notes[5 - i];
    AddTone(b, 0.08 + 0.085 * i, MidiToHz(note), 1.0 - 0.08 - 0.085 * i, 0.18, 0.002, 0.35, kGlock);
  }
  Finish(b, 0.65f);
  return b;
}
Buffer TransitionIn() { return Transition(true); }
Buffer TransitionOut() { return Transition(false); }

Buffer CurtainClose() {
  Buffer b(Samples(1.4), 0.0f);
  Swish(b, 0, 1.1, 2600, 450, 1.8, 1.0, 51, 0.5);
  // Starts 0.08 s before the sweep ends, when its swell has nearly died away, so the low thump
  // stands out.
  Glide(b, 1.02, 0.3, 95, 60, 0.1, 0.5, 0.004, 0.22);  // the two halves meet
  Finish(b, 0.6f);
  return b;
}

Buffer CurtainOpen() {
  Buffer b(Samples(1.6), 0.0f);
  Swish(b, 0, 1.1, 450, 2600, 1.8, 1.0, 52, 0.5);
  const double notes[] = {91, 96, 100};  // G6 C7 E7: the stage is revealed
  for (int i = 0; i < 3; ++i)
    AddTone(b, 0.85 + 0.08 * i, MidiToHz(notes[i]), 0.7 - 0.08 * i, 0.22, 0.002, 0.45, kGlock);
  Finish(b, 0.6f);
  return b;
}

}  // namespace

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. Nothing is rendered until a caller invokes an entry's function.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"button", Button},
      {"blink", Blink},
      {"screen_shoot", ScreenShoot},
      {"win", Win},
      {"next_button", NextButton},
      {"prev_button", PrevButton},
      {"end_step", EndStep},
      {"number_run", NumberRun},
      {"emoji", Emoji},
      {"transition_in", TransitionIn},
      {"transition_out", TransitionOut},
      {"curtain_close", CurtainClose},
      {"curtain_open", CurtainOpen},
  };
  return effects;
}

}  // namespace synth
