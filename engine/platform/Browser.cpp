/*
 * Connects the engine to a web page and keeps track of files that are downloaded only once they
 * are asked for. Under Emscripten, browser callbacks drive the main loop and the data folder is
 * saved through FS.syncfs; elsewhere those functions are inert. The lazy table is compiled
 * everywhere: EnsureLocal starts a fetch, Finish checks and stores the answer, and Failed sets the
 * pause before another try. No timer runs here, so a failed or stalled download moves on only when
 * EnsureLocal or RetryAwaitedFiles is called.
 */
#include "engine/platform/Browser.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// Wanted means a save was asked for and not yet begun; running lasts from the syncfs call to its
// callback. Both are true when a request comes in during a save.
bool g_syncWanted = false, g_syncRunning = false;
std::function<bool()> g_step;
std::function<void()> g_done;

void LoopStep(void*) {
  if (g_step && g_step()) return;
  emscripten_cancel_main_loop();
  // Moved out before the call, so a callback that starts another loop does not overwrite the
  // function it is running in.
  auto done = std::move(g_done);
  g_step = nullptr;
  if (done) done();
}

}  // namespace

// The text is freed by the calling script right afterwards, so it must not be kept. A request made
// during the save starts the next one here.
extern "C" EMSCRIPTEN_KEEPALIVE void pomelle_file_sync_done(int failed, const char* error) {
  g_syncRunning = false;
  if (failed) Log::Error("cannot save the data folder to the browser's storage: ", error ? error : "unknown error");
  if (g_syncWanted) Browser::FlushFileSync();
}

bool Browser::Active() { return true; }

bool Browser::RunLoop(std::function<bool()> step, std::function<void()> done) {
  // Both callbacks must be stored first, because setting the main loop does not come back to this
  // function.
  g_step = std::move(step);
  g_done = std::move(done);
  // 0: the browser's animation frame. The caller's stack stays as it is: the loop never returns.
  emscripten_set_main_loop_arg(LoopStep, nullptr, 0, 1);
  return true;
}

void Browser::RequestFileSync() { g_syncWanted = true; }

void Browser::FlushFileSync() {
  if (!g_syncWanted || g_syncRunning) return;
  // Cleared before the save starts, so a request during it sets the flag again. Three requests
  // during one save lead to a single further save.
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

void WebFetch(const std::string& url, Browser::FetchDone done) {
  // The callback must outlive this call, so it goes on the heap; whichever handler runs takes it
  // back and frees it.
  auto* pending = new Browser::FetchDone(std::move(done));
  emscripten_async_wget2_data(
      url.c_str(), "GET", "", pending, 1,
      [](unsigned, void* arg, void* data, unsigned size) {
        std::unique_ptr<Browser::FetchDone> done(static_cast<Browser::FetchDone*>(arg));
        (*done)(true, std::string(static_cast<const char*>(data), size), {});
      },
      [](unsigned, void* arg, int status, const char* text) {
        std::unique_ptr<Browser::FetchDone> done(static_cast<Browser::FetchDone*>(arg));
        (*done)(false, {}, "HTTP status " + std::to_string(status) + (text ? std::string(" ") + text : ""));
      },
      nullptr);
}

double WebNow() { return emscripten_get_now() / 1000.0; }

#else

bool Browser::Active() { return false; }
// Both callbacks are dropped uncalled; false tells the caller to run its own loop.
bool Browser::RunLoop(std::function<bool()>, std::function<void()>) { return false; }
void Browser::RequestFileSync() {}
void Browser::FlushFileSync() {}

#endif

namespace {

struct LazyFile {
  enum class State { Waiting, Fetching, Local };
  std::string url;
  uint64_t bytes = 0;
  State state = State::Waiting;
  int attempt = 0;  // an answer to an attempt given up on is dropped
  // Seconds on the table's own clock. A pause of 0 means no failure so far.
  double startedAt = 0, retryAt = 0, pause = 0;
  bool logged = false;
  std::vector<std::function<void()>> arrived;
};

// An answer that never comes (a stalled connection) counts as a failure after this long.
constexpr double kStallSeconds = 30;

struct LazyFiles {
  bool loaded = false;
  uint64_t generation = 0;  // answers to fetches from before UseLazyFiles are dropped
  std::map<std::string, LazyFile> files;
  Browser::Fetch fetch;
  std::function<double()> now;
  Browser::LazyCounts counts;
};

LazyFiles& Lazy() {
  static LazyFiles lazy;
  return lazy;
}

// Makes "/a/./b.png" and "/a/b.png" the same key. It works on the text alone, so a relative path
// stays relative.
std::string Key(const std::filesystem::path& file) { return file.lexically_normal().generic_string(); }

// Expects lines of path, tab and size: "/img/a.png", a tab and "120" give the key "/img/a.png",
// the url "img/a.png" and 120 bytes. A repeated path keeps its last line.
void Parse(LazyFiles& lazy, const std::string& list) {
  std::istringstream in(list);
  std::string line;
  int bad = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    uint64_t bytes = 0;
    bool number = tab != std::string::npos && tab > 1 && line[0] == '/' && tab + 1 < line.size();
    for (size_t i = tab + 1; number && i < line.size(); ++i) {
      if (line[i] < '0' || line[i] > '9') number = false;
      bytes = bytes * 10 + static_cast<uint64_t>(line[i] - '0');
    }
    if (!number) {
      ++bad;
      continue;
    }
    LazyFile file;
    file.url = line.substr(1, tab - 1);
    file.bytes = bytes;
    lazy.files[Key(line.substr(0, tab))] = std::move(file);
  }
  if (bad) Log::Warning("lazy file list: ", bad, " unreadable line(s) skipped; those files are taken as local");
}

void LoadDefault(LazyFiles& lazy) {
  // Set before the list is opened, so a missing list is not looked for again.
  lazy.loaded = true;
#ifdef __EMSCRIPTEN__
  std::ifstream in(Browser::kLazyList, std::ios::binary);
  if (!in) return;  // a page built with every asset in its first download
  std::ostringstream text;
  text << in.rdbuf();
  Parse(lazy, text.str());
  lazy.fetch = WebFetch;
  lazy.now = WebNow;
#endif
}

void Failed(LazyFiles& lazy, LazyFile& file, const std::string& error) {
  file.state = LazyFile::State::Waiting;
  // A late answer to the abandoned attempt no longer matches and is ignored by Finish.
  ++file.attempt;
  ++lazy.counts.failed;
  // Pauses run kRetrySeconds, then twice that, then four times, up to kRetryMaxSeconds.
  file.pause = std::min(file.pause > 0 ? file.pause * 2 : Browser::kRetrySeconds, Browser::kRetryMaxSeconds);
  file.retryAt = lazy.now() + file.pause;
  if (file.logged) return;
  file.logged = true;
  Log::Warning("cannot download ", file.url, ": ", error, "; it is tried again when next needed");
}

bool WriteOver(const std::string& path, const std::string& bytes, std::string& error) {
  // Readers never see half a file: the stand-in stays until the whole file replaces it.
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors while they can still be reported; the end of the block
    // closes the file before the rename.
    if (!out.flush()) {
      error = "cannot write " + part;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) error = "cannot replace " + path + ": " + ec.message();
  return !ec;
}

void Finish(const std::string& key, uint64_t generation, int attempt, bool ok, std::string bytes, std::string error) {
  LazyFiles& lazy = Lazy();
  // Looked up afresh, since the table may have been replaced while the fetch was under way.
  auto it = lazy.files.find(key);
  if (generation != lazy.generation || it == lazy.files.end()) return;
  LazyFile& file = it->second;
  if (file.state != LazyFile::State::Fetching || file.attempt != attempt) return;
  // A download reported as good still fails if its size differs from the listed one.
  if (ok && bytes.size() != file.bytes) {
    ok = false;
    error = "got " + std::to_string(bytes.size()) + " bytes of " + std::to_string(file.bytes);
  }
  if (ok && !WriteOver(key, bytes, error)) ok = false;
  if (!ok) return Failed(lazy, file, error);
  file.state = LazyFile::State::Local;
  ++lazy.counts.arrived;
  if (file.logged) Log::Info("downloaded ", file.url, " after all");
  for (auto& arrived : file.arrived) MainThread::Post(std::move(arrived));
  // Emptied so that no callback is handed over twice and RetryAwaitedFiles passes this file by.
  file.arrived.clear();
}

// Starts the download of a file not yet here when it is due: first asked for, or its pause over.
void StartIfDue(LazyFiles& lazy, const std::string& key, LazyFile& file) {
  const double now = lazy.now();
  // Failed puts retryAt in the future, so a stalled file is normally fetched again by a later
  // call, once its pause is over.
  if (file.state == LazyFile::State::Fetching && now - file.startedAt > kStallSeconds)
    Failed(lazy, file, "no answer in " + std::to_string(static_cast<int>(kStallSeconds)) + " s");
  if (file.state != LazyFile::State::Waiting || now < file.retryAt) return;
  // State and start time are set before the fetch, which may answer within the call; Finish
  // accepts answers only while Fetching.
  file.state = LazyFile::State::Fetching;
  file.startedAt = now;
  ++lazy.counts.requests;
  lazy.fetch(file.url, [key, generation = lazy.generation, attempt = file.attempt](bool ok, std::string bytes,
                                                                                   std::string error) {
    Finish(key, generation, attempt, ok, std::move(bytes), std::move(error));
  });
}

}  // namespace

// True means the file can be read now, which includes any path not in the list, and `arrived` is
// then dropped uncalled. On false it is queued, once per call.
bool Browser::EnsureLocal(const std::filesystem::path& path, std::function<void()> arrived) {
  LazyFiles& lazy = Lazy();
  if (!lazy.loaded) LoadDefault(lazy);
  if (lazy.files.empty()) return true;
  const std::string key = Key(path);
  auto it = lazy.files.find(key);
  if (it == lazy.files.end() || it->second.state == LazyFile::State::Local) return true;
  LazyFile& file = it->second;
  StartIfDue(lazy, key, file);
  if (file.state == LazyFile::State::Local) return true;  // a fetch that answered at once
  if (arrived) file.arrived.push_back(std::move(arrived));
  return false;
}

void Browser::RetryAwaitedFiles() {
  LazyFiles& lazy = Lazy();
  for (auto& [key, file] : lazy.files) {
    // A file asked for without a callback is not retried here, only by another EnsureLocal.
    if (!file.arrived.empty()) StartIfDue(lazy, key, file);
  }
}

void Browser::UseLazyFiles(const std::string& list, Fetch fetch, std::function<double()> now) {
  LazyFiles& lazy = Lazy();
  lazy.files.clear();
  lazy.counts = {};
  // Makes Finish drop answers to fetches begun under the previous table.
  ++lazy.generation;
  lazy.loaded = true;
  lazy.fetch = std::move(fetch);
  lazy.now = std::move(now);
  Parse(lazy, list);
  // Without a fetch function or a clock nothing could be downloaded, so every file counts as
  // local.
  if (!lazy.fetch || !lazy.now) lazy.files.clear();
}

Browser::LazyCounts Browser::LazyFileCounts() { return Lazy().counts; }

}  // namespace engine
