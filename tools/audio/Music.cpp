/*
 * Turns a text score into one finished audio buffer. Parse fills a Score, then RenderTrack walks
 * its form section by section, with chords driving the pad and bass and Melody supplying the notes
 * for Lead. The instruments add into separate lead, pad, bass and drum buffers, so overlapping
 * notes sum. Tails may grow those buffers past the track's end, and the final mix reads just the
 * track's own length. Balancing, soft limiting, the closing fade and loudness matching come last,
 * because each depends on the complete sum.
 */
#include "Music.h"

#include <fstream>
#include <map>
#include <sstream>

namespace synth {
namespace {

struct Score {
  double bpm = 96;
  int beatsPerBar = 4;
  int key = 60;  // MIDI note of the tonic
  int barsPerSection = 4;
  // Section letters in playing order. 'I' marks an intro, which has no tune and needs no chords of
  // its own.
  std::vector<char> form;
  std::map<char, std::vector<int>> chords;  // scale degrees 1..7, one per bar
  uint32_t seed = 1;
  std::string lead = "kalimba";
  std::string beat = "light";
};

const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
const int kPentatonic[] = {0, 2, 4, 7, 9};

// Keys that are absent keep the defaults in Score, and unknown keys are ignored. Text where a
// number belongs reads as 0, so "bpm = fast" fails the last check, while an empty value leaves the
// default.
bool Parse(const std::string& file, Score& s, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::istringstream keyIn(line.substr(0, eq)), value(line.substr(eq + 1));
    std::string key;
    keyIn >> key;
    if (key == "bpm")
      value >> s.bpm;
    else if (key == "beats_per_bar")
      value >> s.beatsPerBar;
    else if (key == "key")
      value >> s.key;
    else if (key == "bars_per_section")
      value >> s.barsPerSection;
    else if (key == "seed")
      value >> s.seed;
    else if (key == "lead")
      value >> s.lead;
    else if (key == "beat")
      value >> s.beat;
    else if (key == "form")
      for (char c; value >> c;) s.form.push_back(c);
    else if (key.rfind("chords.", 0) == 0 && key.size() == 8) {
      // The eighth character is the section letter, as in "chords.A". Degrees are appended, so a
      // second line for the same letter extends its list.
      for (int d; value >> d;) s.chords[key[7]].push_back(d);
    }
  }
  for (char c : s.form) {
    // Looking up a missing letter with [] inserts an empty list, which is erased again so that the
    // count below reports it as missing.
    if (c != 'I' && s.chords[c].empty()) s.chords.erase(c);
    if (c != 'I' && !s.chords.count(c)) {
      error = std::string("section ") + c + " has no chords";
      return false;
    }
  }
  if (s.form.empty() || s.bpm <= 0 || s.beatsPerBar < 2) {
    error = "score needs form, bpm and beats_per_bar";
    return false;
  }
  return true;
}

// Diatonic triad on a degree, as semitones above the key.
std::vector<int> Triad(int degree) {
  std::vector<int> notes;
  for (int step : {0, 2, 4}) {
    // Indexes past the seventh degree wrap into the next octave. Degree 5 gives indexes 4, 6 and
    // 8, hence 7, 11 and 14 semitones.
    int i = degree - 1 + step;
    notes.push_back(kMajor[i % 7] + 12 * (i / 7));
  }
  return notes;
}

// Times are in beats from the start of the section; RenderTrack turns them into seconds.
struct Note {
  double beat, beats;
  int midi;
};

// A section's tune: a seeded walk on the pentatonic scale, chord tones on the downbeats, the
// last note held on the chord's root so each phrase comes to rest.
std::vector<Note> Melody(const Score& s, char section, const std::vector<int>& chords) {
  // The seed depends on the score and the letter alone, so both A sections in a form A B A start
  // from the same seed.
  Noise rng(s.seed * 131u + static_cast<uint32_t>(section));
  // Rhythms in eighths per bar; 0 is a rest.
  std::vector<std::vector<int>> rhythms4 = {{2, 2, 2, 2}, {1, 1, 2, 2, 2}, {2, 1, 1, 4}, {3, 1, 2, 2}, {2, 2, 4}};
  // Each pattern here adds up to 6 eighths, and each one above to 8, filling a bar of three or
  // four beats.
  std::vector<std::vector<int>> rhythms3 = {{2, 2, 2}, {1, 1, 2, 2}, {4, 2}, {2, 1, 1, 2}};
  auto& rhythms = s.beatsPerBar == 3 ? rhythms3 : rhythms4;
  std::vector<Note> notes;
  int position = 7;  // index into a two-octave pentatonic ladder
  for (int bar = 0; bar < s.barsPerSection; ++bar) {
    const std::vector<int>& pattern = rhythms[static_cast<size_t>(rng.Below(static_cast<int>(rhythms.size())))];
    bool last = bar == s.barsPerSection - 1;
    std::vector<int> triad = Triad(chords[static_cast<size_t>(bar) % chords.size()]);
    double beat = bar * s.beatsPerBar;
    for (size_t k = 0; k < pattern.size(); ++k) {
      double len = pattern[k] * 0.5;
      int midi;
      if (last && k + 1 == pattern.size()) {
        midi = s.key + 12 + triad[0];
        len = s.beatsPerBar - (beat - bar * s.beatsPerBar);
      } else if (k == 0) {
        midi = s.key + 12 + triad[static_cast<size_t>(rng.Below(3))] + (rng.Uniform() < 0.4 ? 12 : 0);
      } else {
        // Moves at most two ladder steps and carries on across bars. Downbeats leave the position
        // alone. The limits 2 and 11 keep these notes between 16 and 38 semitones above the key.
        position = std::clamp(position + rng.Below(5) - 2, 2, 11);
        midi = s.key + 12 + kPentatonic[position % 5] + 12 * (position / 5);
      }
      // About one in eight notes after the downbeat is dropped. Its time still passes, so later
      // notes keep their place.
      if (!(k > 0 && rng.Uniform() < 0.12)) notes.push_back({beat, len, midi});
      beat += len;
    }
  }
  return notes;
}

void Lead(Buffer& out, const std::string& kind, double start, double hz, double length, double gain) {
  static const std::vector<Partial> kalimba = {{1, 1, 1}, {2.0, 0.1, 0.5}, {5.4, 0.14, 0.18}};
  static const std::vector<Partial> bell = {{1, 1, 1}, {2.0, 0.25, 0.6}, {3.0, 0.1, 0.4}, {4.2, 0.06, 0.3}};
  if (kind == "flute") {
    size_t s0 = Samples(start), n = Samples(length + 0.1);
    if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      // Summing the phase keeps the wave continuous while the 5 Hz vibrato, which enters after
      // 0.15 s, bends the pitch.
      phase += 2 * kPi * hz * (1.0 + (t > 0.15 ? 0.003 * std::sin(2 * kPi * 5 * t) : 0)) / kRate;
      double env = Ar(t, 0.05, 0.12, length + 0.1);
      out[s0 + i] += static_cast<float>(gain * 0.8 * env * (std::sin(phase) + 0.18 * std::sin(2 * phase)));
    }
    return;
  }
  // Any kind other than "flute" or "bell" plays as kalimba.
  AddTone(out, start, hz, length + 1.2, gain, 0.003, kind == "bell" ? 1.4 : 0.9, kind == "bell" ? bell : kalimba);
}

void Pad(Buffer& out, double start, const std::vector<int>& midi, double length, double gain) {
  // The extra 0.8 s lets a chord overlap the next one.
  size_t s0 = Samples(start), n = Samples(length + 0.8);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  for (int note : midi) {
    // Two copies 0.3 percent either side of the pitch beat slowly: 220 Hz becomes 219.34 and
    // 220.66.
    for (double detune : {-0.003, 0.003}) {
      double w = 2 * kPi * MidiToHz(note) * (1 + detune) / kRate;
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = Ar(t, 0.5, 0.8, length + 0.8);
        double x = w * i;
        // Triangle-like: odd partials falling fast, soft enough to sit under the tune.
        double tri = std::sin(x) - std::sin(3 * x) / 9 + std::sin(5 * x) / 25;
        out[s0 + i] += static_cast<float>(gain * env * tri);
      }
    }
  }
}

void Kick(Buffer& out, double start, double gain) {
  size_t s0 = Samples(start), n = Samples(0.25);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch drops from 120 Hz towards 50 Hz, reaching about 53.5 Hz after 0.1 s.
    phase += 2 * kPi * (50 + 70 * std::exp(-t * 30)) / kRate;
    out[s0 + i] += static_cast<float>(gain * Pluck(t, 0.002, 0.22) * std::sin(phase));
  }
}

// The filters start afresh for each hit, but the caller's noise generator runs on, so hits draw
// different noise.
void Hat(Buffer& out, double start, double length, double gain, Noise& noise) {
  size_t s0 = Samples(start), n = Samples(length);
  if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
  OnePole high1, high2;
  high1.Set(5000);
  high2.Set(5000);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    out[s0 + i] += static_cast<float>(gain * Pluck(t, 0.001, length) * high2.High(high1.High(noise.White())));
  }
}

}  // namespace

Buffer RenderTrack(const std::string& scoreFile, std::string& error) {
  Score s;
  if (!Parse(scoreFile, s, error)) return {};
  const double beatSec = 60.0 / s.bpm;
  const double barSec = beatSec * s.beatsPerBar;
  const int bars = static_cast<int>(s.form.size()) * s.barsPerSection;
  const double total = bars * barSec;
  Buffer lead(Samples(total), 0.0f), pad(Samples(total), 0.0f), bass(Samples(total), 0.0f), drums(Samples(total), 0.0f);
  Noise hatNoise(s.seed + 7);

  for (size_t sec = 0; sec < s.form.size(); ++sec) {
    char name = s.form[sec];
    bool intro = name == 'I';
    // The intro borrows the chords of the section whose letter sorts first.
    const std::vector<int>& chords = intro ? s.chords.begin()->second : s.chords[name];
    double sectionStart = sec * s.barsPerSection * barSec;
    for (int bar = 0; bar < s.barsPerSection; ++bar) {
      // A short chord list repeats: degrees 1 5 over four bars play 1 5 1 5.
      int degree = chords[static_cast<size_t>(bar) % chords.size()];
      std::vector<int> triad = Triad(degree);
      double t0 = sectionStart + bar * barSec;
      std::vector<int> padNotes;
      for (int n : triad) padNotes.push_back(s.key + n);
      Pad(pad, t0, padNotes, barSec, 1.0);
      int root = s.key - 24 + kMajor[(degree - 1) % 7];
      // One bass note per bar in three, otherwise one every second beat.
      for (int beat = 0; beat < s.beatsPerBar; beat += (s.beatsPerBar == 3 ? 3 : 2)) {
        AddTone(bass, t0 + beat * beatSec, MidiToHz(root), beatSec * 1.8, 1.0, 0.01, beatSec * 2.2,
                {{1, 1, 1}, {2, 0.3, 0.6}, {3, 0.1, 0.4}});
      }
      // Pad and bass are already in place, so this skips just the drums. A four-bar intro has them
      // from its third bar.
      if (s.beat == "none" || (intro && bar < s.barsPerSection / 2)) continue;
      for (int beat = 0; beat < s.beatsPerBar; ++beat) {
        double t = t0 + beat * beatSec;
        bool down = beat == 0 || (s.beatsPerBar == 4 && beat == 2);
        if (down)
          Kick(drums, t, 1.0);
        else
          Hat(drums, t, 0.09, 0.5, hatNoise);  // soft snap on the off beats
        Hat(drums, t + beatSec * 0.5, 0.03, 0.25, hatNoise);
        Hat(drums, t, 0.025, 0.18, hatNoise);
      }
    }
    if (intro) continue;
    for (const Note& n : Melody(s, name, chords)) {
      Lead(lead, s.lead, sectionStart + n.beat * beatSec, MidiToHz(n.midi), n.beats * beatSec, 1.0);
    }
  }

  // A dotted-eighth echo gives the tune some room.
  size_t delay = Samples(beatSec * 0.75);
  // Running forwards feeds earlier echoes back in, so repeats fade as 0.3, 0.09, 0.027.
  for (size_t i = delay; i < lead.size(); ++i) lead[i] += 0.3f * lead[i - delay];

  Buffer mix(Samples(total), 0.0f);
  // Tracks follow one another, so they are matched in loudness, not in peak.
  auto rms = [](const Buffer& b) {
    double sum = 0;
    for (float x : b) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, b.size())));
  };
  auto peak = [](const Buffer& b) {
    float m = 1e-6f;
    for (float x : b) m = std::max(m, std::fabs(x));
    return m;
  };
  // Scaling by peak makes the balance independent of how many notes each part stacks up. The floor
  // in peak avoids dividing by zero when a part is silent, such as drums with beat "none".
  const float gLead = 0.42f / peak(lead), gPad = 0.16f / peak(pad), gBass = 0.3f / peak(bass),
              gDrums = 0.22f / peak(drums);
  OnePole padSoft;
  padSoft.Set(1800);
  for (size_t i = 0; i < mix.size(); ++i) {
    float x = gLead * lead[i] + gPad * padSoft.Low(pad[i]) + gBass * bass[i] + gDrums * drums[i];
    mix[i] = std::tanh(1.3f * x) / 1.3f;  // soft ceiling where the parts pile up
  }
  // The last bar fades so one track hands over to the next without a cut.
  size_t fade = Samples(barSec);
  // Counts back from the end, so the last sample becomes zero.
  for (size_t i = 0; i < fade && i < mix.size(); ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / fade;
  // Measured after the fade, so the quiet ending counts towards loudness. The tanh below then
  // holds peaks under about 0.83.
  float level = 0.14f / std::max(1e-6f, rms(mix));
  for (float& x : mix) x = std::tanh(level * x * 1.2f) / 1.2f;
  float top = 0;
  for (float x : mix) top = std::max(top, std::fabs(x));
  if (top > 0.9f) {
    for (float& x : mix) x *= 0.9f / top;
  }
  Finish(mix, std::min(top, 0.9f));
  return mix;
}

}  // namespace synth
