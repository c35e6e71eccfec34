#include "engine/platform/Signals.h"

#include <atomic>
#include <csignal>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnTerminationSignal(int signal) {
  if (g_requested.exchange(true)) {
    // Already asked once and still running: give the signal its default action and let it land.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

}  // namespace

bool Signals::InstallTerminationHandler() {
  bool ok = true;
  for (int signal : {SIGTERM, SIGINT}) {
#if defined(__unix__) || defined(__APPLE__)
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a blocking read or write is not cut short by the request
    if (sigaction(signal, &action, nullptr) != 0) ok = false;
#else
    if (std::signal(signal, OnTerminationSignal) == SIG_ERR) ok = false;
#endif
  }
  if (!ok) Log::Warning("could not install the termination handler; a kill will not save preferences");
  IgnoreFileSizeLimit();
  return ok;
}

void Signals::IgnoreFileSizeLimit() {
#if defined(__unix__) || defined(__APPLE__)
  // A write past the file-size limit then fails with EFBIG, which every writer handles, instead of
  // killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool Signals::TerminationRequested() { return g_requested.load(); }

void Signals::ClearTermination() { g_requested.store(false); }

}  // namespace engine
