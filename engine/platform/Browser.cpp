/*
 * Drives the game from the browser's animation frame and saves changed files to the browser's
 * storage; in other builds the loop call returns false and the sync calls do nothing. The
 * callbacks sit in globals, where each frame's LoopStep finds them. Two flags order the syncs: a
 * request sets one, the flush trades it for the running flag, and the script's completion call
 * clears that and flushes again.
 */
#include "engine/platform/Browser.h"

#include <utility>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

bool g_syncWanted = false, g_syncRunning = false;
std::function<bool()> g_step;
std::function<void()> g_done;

// Both globals are emptied before done runs, so a loop that done starts keeps its own callbacks.
void LoopStep(void*) {
  if (g_step && g_step()) return;
  emscripten_cancel_main_loop();
  auto done = std::move(g_done);
  g_step = nullptr;
  if (done) done();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pomelle_file_sync_done(int failed, const char* error) {
  g_syncRunning = false;
  if (failed) Log::Error("cannot save the data folder to the browser's storage: ", error ? error : "unknown error");
  if (g_syncWanted) Browser::FlushFileSync();
}

bool Browser::Active() { return true; }

bool Browser::RunLoop(std::function<bool()> step, std::function<void()> done) {
  g_step = std::move(step);
  g_done = std::move(done);
  // 0: the browser's animation frame. The caller's stack stays as it is: the loop never returns.
  emscripten_set_main_loop_arg(LoopStep, nullptr, 0, 1);
  return true;
}

void Browser::RequestFileSync() { g_syncWanted = true; }

void Browser::FlushFileSync() {
  // A request made during a sync stays set here, and pomelle_file_sync_done picks it up.
  if (!g_syncWanted || g_syncRunning) return;
  g_syncWanted = false;
  g_syncRunning = true;
  EM_ASM({
    FS.syncfs(
        false, function(err) {
          var text = err ? String(err.message || err.errno || err) : "";
          var bytes = lengthBytesUTF8(text) + 1;
          var ptr = _malloc(bytes);
          stringToUTF8(text, ptr, bytes);
          _pomelle_file_sync_done(err ? 1 : 0, ptr);
          _free(ptr);
          if (!err && Module.onFilesSynced) Module.onFilesSynced();
        });
  });
}

#else

bool Browser::Active() { return false; }
bool Browser::RunLoop(std::function<bool()>, std::function<void()>) { return false; }
void Browser::RequestFileSync() {}
void Browser::FlushFileSync() {}

#endif

}  // namespace engine
