#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// 0 names no voice. Ids are unique for the run, across backends.
using VoiceId = std::uint64_t;

// Where voices play. Main thread only; a backend hands its device's notices to the main thread
// itself. A streamed clip takes the one stream slot: starting another ends the first.
class AudioBackend {
 public:
  AudioBackend() : serial_(NextSerial()) {}
  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  // Unique for the run: a clip's prepared data is matched to the backend by it, not by address.
  uint64_t Serial() const { return serial_; }
  virtual const char* Name() const = 0;
  // Volume 0 to 1. Returns 0 when the clip cannot play (bad file, no free channel).
  virtual VoiceId Play(AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void StopAll() = 0;

 protected:
  static VoiceId NextVoiceId();

 private:
  static uint64_t NextSerial();
  uint64_t serial_;
};

}  // namespace engine
