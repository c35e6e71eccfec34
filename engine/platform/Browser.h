#pragma once
#include <filesystem>
#include <functional>
#include <string>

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

  // The page's first download leaves some assets out (the catalogue pictures, music): each is a
  // stand-in holding only its header, so sizes and lengths are known, and comes on first use.
  // True when the bytes of `file` are in place, which on the desktop they always are. Otherwise
  // starts its download (once, however often asked) and returns false; when the bytes have been
  // written over the stand-in, `arrived` runs on the main loop. A failed download is logged once
  // and tried again when next asked, after a pause that grows to kRetryMaxSeconds.
  static bool EnsureLocal(const std::filesystem::path& file, std::function<void()> arrived = {});
  // Once a frame: a failed file that someone waits for (an `arrived` is pending, as for music
  // that should start) is tried again when its pause is over, without being asked for again.
  static void RetryAwaitedFiles();

  // Delivers the bytes of `url`, or ok = false with the reason; `done` may run later.
  using FetchDone = std::function<void(bool ok, std::string bytes, std::string error)>;
  using Fetch = std::function<void(const std::string& url, FetchDone done)>;
  // The list of lazy files ("/assets/Resources/x.svg<TAB>bytes" a line; the url is the path
  // without its leading slash), read on first use in the browser from kLazyList. Tests give a
  // list, a fetch and a clock (seconds) of their own; an empty list ends lazy loading.
  static void UseLazyFiles(const std::string& list, Fetch fetch, std::function<double()> now);
  static constexpr const char* kLazyList = "/lazy-files.txt";
  static constexpr double kRetrySeconds = 1.0, kRetryMaxSeconds = 16.0;
  struct LazyCounts {
    int requests = 0, arrived = 0, failed = 0;
  };
  static LazyCounts LazyFileCounts();
};

}  // namespace engine
