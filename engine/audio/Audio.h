#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class SilentAudioBackend;

// The process's one audio output and its clip cache. Opens lazily on first use: the silent
// backend when SDL_AUDIODRIVER is "dummy" (headless runs and tests), else SDL2_mixer; with no
// device it logs one warning and stays silent, so the game runs on without sound.
class Audio {
 public:
  static AudioBackend& Backend();
  // The open output, or none; never opens one (for stopping, which needs no device).
  static AudioBackend* Current() { return backend_.get(); }
  // (Re)opens the output on `driver` ("" lets SDL choose; "dummy" means silent). True when a
  // real device is open.
  static bool Open(const std::string& driver);
  // Swaps in a fresh silent backend and returns it, for tests to read what was played.
  static SilentAudioBackend& UseSilent();
  // The silent backend in use, or none when a device plays.
  static SilentAudioBackend* Silent();
  // Stops every voice, drops the cache and closes the device; the next use opens again.
  static void Shutdown();

  // A clip by resource path without extension ("Sounds/button", "Music/morning"), .ogg or .wav.
  // Streamed clips are read from the file while they play (music); others are decoded whole.
  // Cached; none with one warning when the file is missing or unreadable.
  static std::shared_ptr<AudioClip> LoadClip(const std::string& path, bool streamed = false);

 private:
  static void Replace(std::unique_ptr<AudioBackend> backend);
  static inline std::unique_ptr<AudioBackend> backend_;
  static inline std::map<std::string, std::shared_ptr<AudioClip>> cache_;
};

}  // namespace engine
