#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips from a node. Play() restarts the source's own clip; PlayOneShot() adds a voice
// that overlaps whatever is playing. Stopping, disabling or destroying the source silences both.
// Template fields: "clip" (resource path), "stream" (bool), "volume", "loop", "playOnAwake".
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // Also applies to the voices already playing.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // From the beginning; a voice of the source's clip already playing is cut.
  void Play();
  void Stop();
  // The source's own clip (not its one-shots).
  bool IsPlaying() const;
  // At the source's volume times `volumeScale`.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // Voices of this source still sounding, one-shots included.
  int VoiceCount() const;

  void Configure(TemplateReader& reader) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  void Prune();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
