// Start to first drawn frame of `pomelle --frames 1 --window 720x1280` (a window on the off-screen
// video driver, so the frame is drawn) beside an empty SDL window of the same size, run in turns,
// as a ratio of medians. Usage: startup_ratio [runs]   (from the build folder, where both are)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

double RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  namespace fs = std::filesystem;
  fs::path here = fs::canonical("/proc/self/exe").parent_path();
  fs::path game = here.parent_path() / "pomelle";
  fs::path empty = here / "empty_window";
  fs::path data = UniqueTempDir("pomelle_startup");
  std::vector<double> g, e;
  for (int i = 0; i < runs; ++i) {
    double a = RunOnce({empty.string()});
    double b = RunOnce({game.string(), "--frames", "1", "--window", "720x1280", "--data-dir", data.string()});
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a program failed to run (%s, %s)\n", empty.c_str(), game.c_str());
      return 1;
    }
    e.push_back(a);
    g.push_back(b);
  }
  fs::remove_all(data);
  double me = Median(e), mg = Median(g);
  std::printf("%-28s %10s %10s\n", "program", "min ms", "median ms");
  std::printf("%-28s %10.1f %10.1f\n", "empty SDL window", *std::min_element(e.begin(), e.end()), me);
  std::printf("%-28s %10.1f %10.1f\n", "pomelle --frames 1", *std::min_element(g.begin(), g.end()), mg);
  std::printf("%-28s %10s %10.2f\n", "ratio of medians", "", me > 0 ? mg / me : 0);
  return 0;
}
