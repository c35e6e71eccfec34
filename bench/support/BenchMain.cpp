/*
 * Takes a bench program from its command line to its exit code. Main lets the library strip its
 * own flags, asks the caller's checks, then runs the benchmarks through a reporter that forwards
 * to the library's display and collects error lines. Those lines are printed after the table and
 * make the exit code 1. Reasons are passed around as strings, with empty meaning nothing is wrong.
 */
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace bench {
namespace fs = std::filesystem;

namespace {

// The display the command line asks for, noting every run that stopped with an error.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
    }
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }
  std::vector<std::string> failed;

 private:
  // Created with the reporter, which Main builds after Initialize, because the choice of display
  // depends on the parsed output flags.
  benchmark::BenchmarkReporter* display_ = benchmark::CreateDefaultDisplayReporter();  // the library's
};

}  // namespace

fs::path AssetsFolder() {
  const char* env = std::getenv("POMELLE_ASSETS");
  return (env && *env) ? fs::path(env) : fs::path(POMELLE_SOURCE_ASSETS);
}

std::string MissingAssets() {
  std::error_code ec;
  const fs::path resources = AssetsFolder() / "Resources";
  // With the error_code overload, a path that cannot be examined counts as missing instead of
  // throwing.
  if (!fs::is_directory(resources, ec)) return "no assets at " + resources.string() + " (set POMELLE_ASSETS)";
  return {};
}

std::string NotGl(const char* name) {
  if (!name) return "no renderer";
  if (std::strcmp(name, "opengles2") != 0) return std::string("the renderer is ") + name + ", not opengles2";
  return {};
}

int Main(int argc, char** argv, const char* program, const std::function<std::string()>& checks) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (checks) {
    const std::string why = checks();
    if (!why.empty()) {
      std::fprintf(stderr, "%s cannot run: %s\n", program, why.c_str());
      return 1;
    }
  }
  ErrorNotingReporter reporter;
  const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const std::string& f : reporter.failed) std::fprintf(stderr, "%s: %s\n", program, f.c_str());
  if (!reporter.failed.empty()) return 1;
  // A mistyped filter leaves no failures to report, so a count of zero is caught separately.
  if (ran == 0) {
    std::fprintf(stderr, "%s: no benchmark matched the filter\n", program);
    return 1;
  }
  return 0;
}

}  // namespace bench
