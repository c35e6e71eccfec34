/*
 * Keeps one output backend and one map of loaded clips for the process; every change of output
 * goes through Replace. Open leaves a backend in place however it ends, which is why Backend can
 * dereference the pointer right after calling it. Loading a clip reads only its header, and the
 * backend prepares the sample data later.
 */
#include "engine/audio/Audio.h"

#include <cstdlib>

#include "engine/audio/ClipInfo.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/resources/Resources.h"

namespace engine {

void Audio::Replace(std::unique_ptr<AudioBackend> backend) {
  if (backend_) {
    backend_->StopAll();
    // Decoded data belongs to the old device; clips prepare again on the new one.
    cache_.clear();
  }
  backend_.reset();
  backend_ = std::move(backend);
}

bool Audio::Open(const std::string& driver) {
  // The old device has to close before the next opens: SdlMixerBackend tracks a single live
  // instance, and its destructor does nothing once another has taken that place.
  Replace(nullptr);
  if (driver == "dummy") {
    Replace(std::make_unique<SilentAudioBackend>());
    return false;
  }
  std::string error;
  std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open(driver, error);
  if (!device) {
    Log::Warning("no audio device (", error, "); continuing without sound");
    Replace(std::make_unique<SilentAudioBackend>());
    return false;
  }
  Replace(std::move(device));
  return true;
}

AudioBackend& Audio::Backend() {
  // A harness restarting the game in-process gets a fresh output and cache.
  static const bool registered = [] {
    StaticState::OnReset([] { Shutdown(); });
    return true;
  }();
  (void)registered;
  if (!backend_) {
    const char* env = std::getenv("SDL_AUDIODRIVER");
    Open(env ? env : "");
  }
  return *backend_;
}

SilentAudioBackend& Audio::UseSilent() {
  auto silent = std::make_unique<SilentAudioBackend>();
  // Taken before the move; valid until the next Replace destroys the backend.
  SilentAudioBackend& out = *silent;
  Replace(std::move(silent));
  return out;
}

SilentAudioBackend* Audio::Silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

void Audio::Shutdown() {
  Replace(nullptr);
  // Replace clears the cache only if a backend was open; this covers clips loaded before then.
  cache_.clear();
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& path, bool streamed) {
  // A path loaded both ways gets two entries, such as "Music/morning" and "stream:Music/morning".
  std::string key = (streamed ? "stream:" : "") + path;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto file = Resources::Resolve(path, {".ogg", ".wav"});
  if (file.empty()) {
    Log::Warning("no sound file for \"", path, "\"");
    return nullptr;
  }
  auto format = ClipInfo::Read(file);
  if (!format) {
    Log::Warning("\"", file.string(), "\" is not a WAV or Ogg Vorbis file");
    return nullptr;
  }
  // No device is needed yet: it opens with the first voice, which may come well after loading.
  auto clip =
      std::make_shared<AudioClip>(path, file, format->lengthSeconds, format->frequency, format->channels, streamed);
  cache_[key] = clip;
  return clip;
}

}  // namespace engine
