/*
 * Turns a component's play, stop and volume calls into voices on the shared output, keeping just
 * their ids. Starting a sound goes through Audio::Backend(), which opens an output if there is
 * none; the other calls use Audio::Current() and never open one. Ids are unique across backends,
 * so those left from a replaced output match nothing on the new one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(AudioSource)

void AudioSource::Configure(TemplateReader& reader) {
  std::string path;
  bool stream = false;
  reader.Read("clip", path);
  reader.Read("stream", stream);
  reader.Read("volume", volume_);
  reader.Read("loop", loop_);
  reader.Read("playOnAwake", playOnAwake_);
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  if (!path.empty()) clip_ = Audio::LoadClip(path, stream);
}

void AudioSource::Awake() {
  if (playOnAwake_) Play();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioBackend* backend = Audio::Current();
  if (!backend) return;
  if (voice_) backend->SetVolume(voice_, volume_);
  // Each one-shot keeps its own scale so the product can be rebuilt: at scale 0.5, raising the
  // source from 0.5 to 1 takes the shot from 0.25 to 0.5.
  for (const OneShot& shot : oneShots_) backend->SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::Play() {
  AudioBackend& backend = Audio::Backend();
  if (voice_) backend.Stop(voice_);
  // With no clip the old voice is still cut, and 0 records that nothing plays.
  voice_ = clip_ ? backend.Play(*clip_, volume_, loop_) : 0;
}

void AudioSource::Stop() {
  if (AudioBackend* backend = Audio::Current()) {
    if (voice_) backend->Stop(voice_);
    for (const OneShot& shot : oneShots_) backend->Stop(shot.voice);
  }
  // Forgotten even when no output is open, since the voices ended with it.
  voice_ = 0;
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  AudioBackend* backend = Audio::Current();
  return voice_ && backend && backend->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // Finished shots are dropped here, which keeps the list from growing with every shot played.
  Prune();
  float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  // A refused play returns 0 and is not recorded.
  if (VoiceId voice = Audio::Backend().Play(*clip, volume_ * scale, false)) oneShots_.push_back({voice, scale});
}

int AudioSource::VoiceCount() const {
  AudioBackend* backend = Audio::Current();
  if (!backend) return 0;
  int count = IsPlaying() ? 1 : 0;
  for (const OneShot& shot : oneShots_) count += backend->IsPlaying(shot.voice) ? 1 : 0;
  return count;
}

void AudioSource::Prune() {
  AudioBackend* backend = Audio::Current();
  // With no output open, every entry counts as finished.
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend || !backend->IsPlaying(shot.voice); });
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
