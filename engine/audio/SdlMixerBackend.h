#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct MixerLibrary;

// Voices on SDL2_mixer (loaded on the first open: MixerLibrary): decoded clips on mixing channels,
// streamed clips on its music slot.
// The mixer reports finished voices from its audio thread; those notices go through
// MainThread::Post, so voice state only changes on the main thread.
class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 24;

  // Opens the audio subsystem (on `driver`, or SDL's choice when empty) and the mixer. None,
  // with the reason in `error`, when there is no device.
  static std::unique_ptr<SdlMixerBackend> Open(const std::string& driver, std::string& error);
  explicit SdlMixerBackend(const MixerLibrary& mix) : mix_(&mix) {}  // closed until Open; use Open
  ~SdlMixerBackend() override;

  const char* Name() const override { return "SDL_mixer"; }
  VoiceId Play(AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void StopAll() override;

 private:
  bool Prepare(AudioClip& clip);
  // The music slot's voice (musicVoice_, already set) starts on `clip`; 0 when it cannot.
  VoiceId StartStream(AudioClip& clip, bool loop);
  void ChannelDone(int channel, uint32_t generation);
  void MusicDone(uint32_t generation);
  static void OnChannelFinished(int channel);
  static void OnMusicFinished();

  std::vector<VoiceId> channelVoice_ = std::vector<VoiceId>(kChannels, 0);
  const MixerLibrary* mix_;
  VoiceId musicVoice_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace engine
