// Start to first drawn frame of `pomelle --frames 1 --window 720x1280` (a window on the off-screen
// video driver, so the frame is drawn) beside an empty SDL window of the same size, run in turns,
// as ratios of medians: to the moment each says "first frame shown" on its error output (read
// through a pipe), and to its exit (which adds saving the preferences and tearing down).
// Usage: startup_ratio [runs]   (from the build folder, where both are)
// Pin both with `taskset -c 0,1 startup_ratio 21`: the programs it starts keep its cores.
// Exits 1, saying why, when either program cannot be started, does not exit cleanly or never
// says that its frame was shown.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kShown = "first frame shown";

struct Run {
  double shownMs;  // start to the line saying the first frame was shown
  double ms;       // start to exit
  double cpuMs;    // user and system time of the child, which a busy machine inflates less
};

// One run, or none with `why` set. The child's error output is kept in `errors`, shown when it fails.
std::optional<Run> RunOnce(const std::vector<std::string>& args, const fs::path& errors, std::string& why) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    why = "no pipe: " + std::string(std::strerror(errno));
    return std::nullopt;
  }
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&quiet, pipeFds[1], 2);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    why = "cannot start: " + std::string(std::strerror(spawned));
    return std::nullopt;
  }
  // Read until the child closes its end (it exits); the line is timed as it arrives.
  std::string output;
  std::optional<double> shownMs;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Only the new bytes, and the end of the old ones a line may have started in, are searched.
    const size_t from = output.size() > kShown.size() ? output.size() - kShown.size() : 0;
    output.append(buffer, static_cast<size_t>(n));
    if (!shownMs && output.find(kShown, from) != std::string::npos)
      shownMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  close(pipeFds[0]);
  std::ofstream(errors) << output;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    why = "lost the child: " + std::string(std::strerror(errno));
    return std::nullopt;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (WIFSIGNALED(status)) {
    why = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "exit code " + std::to_string(WEXITSTATUS(status));
    return std::nullopt;
  }
  if (!shownMs) {
    why = "never said \"" + std::string(kShown) + "\"";
    return std::nullopt;
  }
  auto toMs = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return Run{*shownMs, ms, toMs(usage.ru_utime) + toMs(usage.ru_stime)};
}

// The last lines a failed child wrote, so the reason is on screen.
void ShowTail(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const size_t from = lines.size() > 8 ? lines.size() - 8 : 0;
  for (size_t i = from; i < lines.size(); ++i) std::fprintf(stderr, "  | %s\n", lines[i].c_str());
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
  fs::path here = fs::canonical("/proc/self/exe").parent_path();
  fs::path game = here.parent_path() / "pomelle";
  fs::path empty = here / "empty_window";
  for (const fs::path& program : {empty, game}) {
    if (access(program.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "startup_ratio: no program to run at %s (%s); build both targets first\n", program.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  fs::path data = UniqueTempDir("pomelle_startup");
  fs::create_directories(data);
  const fs::path errors = data / "stderr.txt";
  const std::vector<std::string> emptyArgs = {empty.string()};
  const std::vector<std::string> gameArgs = {game.string(), "--frames",   "1",          "--window",
                                             "720x1280",    "--data-dir", data.string()};
  std::vector<double> g, e, gCpu, eCpu, gShown, eShown;
  // One untimed turn each: the game's first start writes its data folder, and both warm the file cache.
  for (int i = -1; i < runs; ++i) {
    for (const auto* args : {&emptyArgs, &gameArgs}) {
      std::string why;
      std::optional<Run> run = RunOnce(*args, errors, why);
      if (!run) {
        std::fprintf(stderr, "startup_ratio: %s: %s\n", (*args)[0].c_str(), why.c_str());
        ShowTail(errors);
        fs::remove_all(data);
        return 1;
      }
      if (i < 0) continue;
      (args == &emptyArgs ? e : g).push_back(run->ms);
      (args == &emptyArgs ? eCpu : gCpu).push_back(run->cpuMs);
      (args == &emptyArgs ? eShown : gShown).push_back(run->shownMs);
    }
  }
  fs::remove_all(data);
  cpu_set_t cpus;
  const int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
  auto least = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  std::printf("%d runs each, %d cores\n", runs, cores);
  std::printf("%-20s %10s %10s %10s %10s %10s\n", "program", "shown min", "shown med", "exit min", "exit med",
              "cpu med");
  std::printf("%-20s %10.1f %10.1f %10.1f %10.1f %10.1f\n", "empty SDL window", least(eShown), Median(eShown), least(e),
              Median(e), Median(eCpu));
  std::printf("%-20s %10.1f %10.1f %10.1f %10.1f %10.1f\n", "pomelle --frames 1", least(gShown), Median(gShown),
              least(g), Median(g), Median(gCpu));
  std::printf("%-20s %10s %10.2f %10s %10.2f %10.2f\n", "ratio of medians", "", ratio(Median(gShown), Median(eShown)),
              "", ratio(Median(g), Median(e)), ratio(Median(gCpu), Median(eCpu)));
  return 0;
}
