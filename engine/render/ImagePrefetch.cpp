#include "engine/render/ImagePrefetch.h"

#include <SDL.h>

#include <algorithm>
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

std::string Extension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

bool Known(const std::filesystem::path& file) {
  const std::string ext = Extension(file);
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".svg";
}

// A vector picture at its own size, the size a sprite rasterises it at unless asked for more.
bool DecodeAhead(const std::filesystem::path& file, ImageData& out) {
  if (Extension(file) != ".svg") return ImageCodec::Decode(file, out);
  const std::optional<Vec2> size = ImageCodec::ReadSize(file);
  if (!size || size->x <= 0 || size->y <= 0) return false;
  return ImageCodec::DecodeSvg(file, static_cast<int>(std::ceil(size->x)), static_cast<int>(std::ceil(size->y)), out);
}

struct State {
  std::mutex mutex;
  std::condition_variable decoded;
  // Asked for and not yet handed over: empty while decoding (or when it could not be decoded).
  std::map<std::filesystem::path, std::optional<ImageData>> pictures;
  std::map<std::filesystem::path, bool> done;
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
  std::erase_if(files, [](const std::filesystem::path& f) { return !Known(f); });
  if (files.empty()) return;
  State& s = Shared();
  {
    std::lock_guard lock(s.mutex);
    for (const auto& f : files) {
      s.pictures[f].reset();
      s.done[f] = false;
    }
  }
  std::lock_guard lock(s.joining);
  s.worker = std::thread([&s, files = std::move(files)] {
    t_onWorker = true;
    for (const auto& f : files) {
      ImageData image;
      const bool ok = DecodeAhead(f, image);
      std::lock_guard lock(s.mutex);
      if (ok) s.pictures[f] = std::move(image);
      s.done[f] = true;
      s.decoded.notify_all();
    }
    SDL_TLSCleanup();  // SDL keeps an error message per thread; this one is not SDL's to end
  });
}

bool ImagePrefetch::Take(const std::filesystem::path& file, ImageData& out) {
  State& s = Shared();
  std::unique_lock lock(s.mutex);
  auto it = s.done.find(file);
  if (it == s.done.end()) return false;
  s.decoded.wait(lock, [&] { return s.done[file]; });
  std::optional<ImageData> picture = std::move(s.pictures[file]);
  s.pictures.erase(file);
  s.done.erase(file);
  if (!picture) return false;
  out = std::move(*picture);
  return true;
}

void ImagePrefetch::Finish() {
  if (!t_onWorker) Shared().Join();
}

}  // namespace engine
