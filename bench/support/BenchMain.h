#pragma once
#include <filesystem>
#include <functional>
#include <string>

// What every bench's main does. A bench that cannot run says why on stderr and exits non-zero, and
// so does a run in which any benchmark stopped with an error: a script never takes an empty or
// half table for figures.
namespace bench {

// Empty when the bench can run, else why not.
using Check = std::function<std::string()>;

// The game's assets: $POMELLE_ASSETS when set, else the source tree's.
std::filesystem::path AssetsFolder();
// Empty when AssetsFolder() holds the game's resources, else why not.
std::string MissingAssets();
// Empty when `name` is the GL renderer the figures are about, else why not: the software
// fallback draws an order of magnitude slower and its figures mean nothing here.
std::string NotGl(const char* name);

// Runs the benchmarks named on the command line once `checks` pass (in order; the first that
// fails is reported).
int Main(int argc, char** argv, const char* program, const std::function<std::string()>& checks = {});

}  // namespace bench

#define POMELLE_BENCH_MAIN(program, ...) \
  int main(int argc, char** argv) { return bench::Main(argc, argv, program, ##__VA_ARGS__); }
