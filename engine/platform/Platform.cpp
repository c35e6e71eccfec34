/*
 * Wraps SDL, the file system and a random source in static calls that fall back to a plain answer
 * when the device cannot serve them. Free space and links go through replaceable slots first, and
 * an empty slot means the real system call. The installation id comes from its file, else from the
 * previous copy, and is drawn at random only when neither holds a valid one. The haptic device is
 * opened at the first rumble and kept for later ones.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <memory>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr float kDefaultDpi = 96.0f;
constexpr const char* kIdFileName = "installation_id";

// A function-local static is built on first use, so the slot can be set even while other files'
// statics are being initialized.
Platform::FreeSpaceQuery& FreeSpaceSlot() {
  static Platform::FreeSpaceQuery query;
  return query;
}

Platform::LinkHandler& LinkHandlerSlot() {
  static Platform::LinkHandler handler;
  return handler;
}

bool SystemOpenLink(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("could not open link ", url, ": ", SDL_GetError());
    return false;
  }
  return true;
#else
  Log::Warning("this SDL cannot open links");
  return false;
#endif
}

bool IsValidId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The file holds the id and a newline, so a tester can cat it.
bool ReadId(const fs::path& file, std::string& id) {
  // On false, id may still hold the damaged text, so a caller must overwrite it before use, as
  // InstallationId does.
  if (!AtomicFile::Read(file, id)) return false;
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return IsValidId(id);
}

std::string NewId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Four words of eight digits give the 32 that IsValidId demands. The lowest nibble is written
  // first: 0x1A becomes "a1000000".
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = device();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

// A scheme, then no spaces or control bytes: anything else is a mistake in the caller's url.
bool LooksLikeUrl(const std::string& url) {
  const size_t colon = url.find(':');
  // Needs text on both sides of the colon: ":x" and "market:" both fail.
  if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alpha && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
  }
  // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative chars they would count as control
  // bytes.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

struct HapticCloser {
  void operator()(SDL_Haptic* haptic) const {
    // SDL_Quit closes every haptic device itself; closing again would touch freed memory.
    if (SDL_WasInit(SDL_INIT_HAPTIC) != 0) SDL_HapticClose(haptic);
  }
};

struct HapticState {
  bool tried = false;
  std::unique_ptr<SDL_Haptic, HapticCloser> device;
};

SDL_Haptic* Haptic() {
  static HapticState state;
  if (state.device && SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
    (void)state.device.release();  // SDL was shut down and closed it already
    state.tried = false;
  }
  // A failed attempt is remembered too, so a machine without haptics is not probed at each call.
  if (!state.tried) {
    state.tried = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    if (SDL_NumHaptics() < 1) return nullptr;
    state.device.reset(SDL_HapticOpen(0));
    // A device that cannot rumble is closed at once, so a non-null result is ready to play.
    if (state.device && SDL_HapticRumbleInit(state.device.get()) != 0) state.device.reset();
  }
  return state.device.get();
}

}  // namespace

void Platform::SetFreeSpaceQuery(FreeSpaceQuery query) { FreeSpaceSlot() = std::move(query); }

std::uint64_t Platform::FreeSpaceMB(const fs::path& folder) {
  if (const FreeSpaceQuery& query = FreeSpaceSlot()) return query(folder);
  std::error_code ec;
  const fs::space_info info = fs::space(folder, ec);
  if (ec) {
    Log::Warning("cannot tell the free space of ", folder.string(), ": ", ec.message());
    return 0;
  }
  // Rounds down to whole megabytes: 1,572,864 bytes give 1.
  return info.available / (1024 * 1024);
}

float Platform::ScreenDpi() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kDefaultDpi;
  float diagonal = 0.0f;
  // A zero or negative reading counts as unknown, so callers get a positive value they can divide
  // by.
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0.0f) return kDefaultDpi;
  return diagonal;
}

std::string Platform::InstallationId(const fs::path& dataFolder) {
  const fs::path file = dataFolder / kIdFileName;
  std::string id;
  if (ReadId(file, id)) return id;

  std::error_code ec;
  // On a first start there is no file and nothing to move; the error code keeps a failed check
  // from throwing.
  if (fs::exists(file, ec)) AtomicFile::MoveAside(file, "not an installation id");
  // A good previous copy keeps the id; only when none is left does the installation get a new one.
  if (!ReadId(file.string() + ".prev", id)) id = NewId();
  AtomicFile::Write(file, id + "\n");
  return id;
}

bool Platform::OpenLink(const std::string& url) {
  if (!LooksLikeUrl(url)) {
    Log::Warning("not opening a malformed link: ", url);
    return false;
  }
  Log::Info("open link ", url);
  if (const LinkHandler& handler = LinkHandlerSlot()) return handler(url);
  return SystemOpenLink(url);
}

void Platform::SetLinkHandler(LinkHandler handler) { LinkHandlerSlot() = std::move(handler); }

bool Platform::DesktopLinkHandler(const std::string& url) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (url.rfind("market:", 0) == 0) {
    Log::Info("no store on this device; not opening ", url);
    return false;
  }
  return SystemOpenLink(url);
}

void Platform::Vibrate(int milliseconds) {
  // A negative length would turn into a huge unsigned duration in the cast below.
  if (milliseconds <= 0) return;
  SDL_Haptic* haptic = Haptic();
  if (haptic == nullptr || SDL_HapticRumblePlay(haptic, 0.75f, static_cast<Uint32>(milliseconds)) != 0) {
    Log::Debug("vibrate ", milliseconds, " ms");
  }
}

}  // namespace engine
