#pragma once
#include <functional>

namespace engine {

// What differs when the game runs in a web browser: no threads, the browser's animation frame in
// place of a loop of our own, and a data folder that lives in IndexedDB and must be synced out.
// On the desktop these are plain (threads exist, the loop is ours, files are already durable).
class Browser {
 public:
  static bool Active();
  // False in the browser: work queued for a worker runs on the main loop instead.
  static bool HasThreads() { return !Active(); }
  // Hands the loop to the browser, `step` once an animation frame until it returns false, then
  // `done`. Returns false on the desktop, where the caller runs its own loop.
  static bool RunLoop(std::function<bool()> step, std::function<void()> done);
  // A file under the data folder changed: it is written out to IndexedDB at the end of the frame,
  // one sync for every write of that frame. A failed sync is logged.
  static void RequestFileSync();
  // End of frame: starts the sync asked for, unless one is still running (it then follows).
  static void FlushFileSync();
};

}  // namespace engine
