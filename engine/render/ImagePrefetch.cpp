#include "engine/render/ImagePrefetch.h"

#include <SDL.h>

#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/Browser.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {

// A vector picture at its own size, the size a sprite rasterises it at unless asked for more.
bool DecodeAhead(const std::filesystem::path& file, ImageData& out) {
  if (!ImageCodec::IsSvg(file)) return ImageCodec::Decode(file, out);
  const std::optional<Vec2> size = ImageCodec::ReadSize(file);
  if (!size || size->x <= 0 || size->y <= 0) return false;
  return ImageCodec::DecodeSvg(file, static_cast<int>(std::ceil(size->x)), static_cast<int>(std::ceil(size->y)), out);
}

struct State {
  std::mutex mutex;
  std::condition_variable decoded;
  struct Picture {
    bool done = false;
    std::optional<ImageData> image;  // empty while decoding, or when it could not be decoded
  };
  std::map<std::filesystem::path, Picture> asked;  // asked for and not yet handed over
  std::mutex joining;
  std::thread worker;

  ~State() { Join(); }
  void Join() {
    std::lock_guard lock(joining);
    if (worker.joinable()) worker.join();
  }
};

thread_local bool t_onWorker = false;

State& Shared() {
  static State state;
  return state;
}

}  // namespace

void ImagePrefetch::Start(std::vector<std::filesystem::path> files) {
  if (!Browser::HasThreads()) return;
  Finish();
  if (files.empty()) return;
  State& s = Shared();
  {
    std::lock_guard lock(s.mutex);
    for (const auto& f : files) s.asked[f] = {};
  }
  std::lock_guard lock(s.joining);
  s.worker = std::thread([&s, files = std::move(files)] {
    t_onWorker = true;
    for (const auto& f : files) {
      ImageData image;
      const bool ok = DecodeAhead(f, image);
      std::lock_guard lock(s.mutex);
      State::Picture& p = s.asked[f];
      if (ok) p.image = std::move(image);
      p.done = true;
      s.decoded.notify_all();
    }
    SDL_TLSCleanup();  // SDL keeps an error message per thread; this one is not SDL's to end
  });
}

bool ImagePrefetch::Take(const std::filesystem::path& file, ImageData& out) {
  State& s = Shared();
  std::unique_lock lock(s.mutex);
  auto it = s.asked.find(file);
  if (it == s.asked.end()) return false;
  s.decoded.wait(lock, [&] { return it->second.done; });
  const bool decoded = it->second.image.has_value();
  if (decoded) out = std::move(*it->second.image);
  s.asked.erase(it);
  return decoded;
}

void ImagePrefetch::Finish() {
  if (!t_onWorker) Shared().Join();
}

}  // namespace engine
