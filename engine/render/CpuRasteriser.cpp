/*
 * Derives a thread count from the cores in the process's affinity mask and exports it as an
 * environment variable. A non-empty value already there is kept, and a count of 0 changes nothing.
 */
#include "engine/render/CpuRasteriser.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <sched.h>
#define POMELLE_HAS_AFFINITY 1
#endif

namespace engine {

namespace {

constexpr const char* kThreadsVariable = "LP_NUM_THREADS";
constexpr int kMaxThreads = 32;  // the rasteriser's own ceiling

int UsableCores() {
#ifdef POMELLE_HAS_AFFINITY
  cpu_set_t set;
  CPU_ZERO(&set);
  // Counts only the cores this process is allowed on, so one pinned to 2 of 8 yields 2.
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return 0;
}

}  // namespace

int CpuRasteriserThreads(int usableCores) {
  if (usableCores < 2) return 0;
  // 2 cores give 3 threads; from 31 cores up the answer stays at 32.
  return usableCores + 1 < kMaxThreads ? usableCores + 1 : kMaxThreads;
}

void TuneCpuRasteriser() {
  if (const char* own = std::getenv(kThreadsVariable); own && *own) {
    Log::Debug("CPU rasteriser: ", kThreadsVariable, "=", own, " kept as set");
    return;
  }
  const int cores = UsableCores();
  const int threads = CpuRasteriserThreads(cores);
  if (threads == 0) return;
#ifdef POMELLE_HAS_AFFINITY
  setenv(kThreadsVariable, std::to_string(threads).c_str(), 1);  // unset or empty here
  Log::Info("CPU rasteriser, if one is used: ", threads, " threads for ", cores, " cores");
#endif
}

}  // namespace engine
