#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pomelle_app {

struct Options {
  std::filesystem::path dataDir;    // empty: the platform default
  std::filesystem::path assetsDir;  // empty: looked for (LookForAssets)
  int width = 450, height = 800;
  bool fullscreen = false;
  bool headless = false;
  double seconds = -1;  // quit after; negative: run until closed
  long frames = -1;
  std::filesystem::path screenshot;
  bool seeded = false;
  uint64_t seed = 0;
  std::filesystem::path servicesFile;
  int autoplay = 0;  // dolls to play through the whole loop, then quit; 0: a player plays
  std::string demo;  // "ui": the widget gallery, "dolls": the figures, instead of the game
};

struct ParseResult {
  enum class Outcome { Run, Exit } outcome = Outcome::Run;
  int exitCode = 0;     // for Exit: 0 after --help or --version, 2 after a bad flag
  std::string message;  // what to print (usage, version, or the error)
  Options options;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace pomelle_app
