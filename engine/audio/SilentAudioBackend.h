#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers everything: tests and machines without sound. A voice lasts its
// clip's length on the unscaled clock (forever when looping) unless stopped.
class SilentAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    std::string clip;  // the clip's resource name
    float volume = 1;
    bool loop = false;
    bool streamed = false;
    double startedAt = 0;  // unscaled seconds
    double length = 0;
    bool stopped = false;
  };

  const char* Name() const override { return "silent"; }
  VoiceId Play(AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void StopAll() override;

  // Every voice started since the last ClearHistory, in order.
  const std::vector<Voice>& History() const { return voices_; }
  std::vector<Voice> Playing() const;
  const Voice* Find(VoiceId voice) const;
  void ClearHistory() { voices_.clear(); }

 private:
  Voice* FindMutable(VoiceId voice);
  bool Live(const Voice& v) const;
  std::vector<Voice> voices_;
};

}  // namespace engine
