// Renders the game's sound effects and music tracks as 22050 Hz mono WAV files.
//   pomelle_synth <sounds-out-dir> <music-out-dir> <score>...
#include <cstdio>
#include <filesystem>

#include "Effects.h"
#include "Music.h"

int main(int argc, char** argv) {
  // Scores are optional: with just the two directories, the effects alone are rendered. Bad usage
  // exits with 2, a failed render or write with 1.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <sounds-out-dir> <music-out-dir> [score.txt ...]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path sounds = argv[1], music = argv[2];
  fs::create_directories(sounds);
  fs::create_directories(music);
  // Failures are counted rather than ending the run, so one bad score doesn't keep the others from
  // being rendered.
  int failures = 0;
  for (const synth::Effect& e : synth::Effects()) {
    synth::Buffer b = e.render();
    fs::path out = sounds / (e.file + ".wav");
    if (!synth::WriteWav(out.string(), b)) ++failures;
    std::printf("%-16s %6.2f s\n", e.file.c_str(), static_cast<double>(b.size()) / synth::kRate);
  }
  for (int i = 3; i < argc; ++i) {
    std::string error;
    synth::Buffer b = synth::RenderTrack(argv[i], error);
    if (b.empty()) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      ++failures;
      continue;
    }
    // The track takes the score's file name without its folder or extension, so scores sharing a
    // name in different folders write to the same WAV.
    fs::path out = music / (fs::path(argv[i]).stem().string() + ".wav");
    if (!synth::WriteWav(out.string(), b)) ++failures;
    std::printf("%-16s %6.2f s\n", fs::path(argv[i]).stem().string().c_str(),
                static_cast<double>(b.size()) / synth::kRate);
  }
  return failures ? 1 : 0;
}
