#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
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

// A flag of one program only, beside the common ones.
struct ExtraFlag {
  std::string name;  // "--check"
  bool takesValue = false;
  // Takes the value (empty for a switch); false refuses it.
  std::function<bool(const std::string&)> set;
};

// What a program accepts: its name for messages, its help text, which common flags it takes
// (empty: all of them) and its own flags.
struct ProgramFlags {
  std::string name;
  std::string usage;
  std::set<std::string> common;
  std::vector<ExtraFlag> extra;
};

// The game's flags.
ParseResult ParseOptions(const std::vector<std::string>& args);
// Any program's flags, with the game's rules and messages; bad flags exit with 2.
ParseResult ParseOptions(const std::vector<std::string>& args, const ProgramFlags& program);
std::string Usage();

}  // namespace pomelle_app
