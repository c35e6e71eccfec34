/*
 * Simulates playback by keeping a record per voice and comparing its start time and length with
 * the unscaled clock. Nothing runs when a voice ends: Live works it out on each query. Stopping
 * only sets a flag, so records remain until ClearHistory and the list grows with every Play.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId SilentAudioBackend::Play(AudioClip& clip, float volume, bool loop) {
  if (clip.Streamed()) {
    // Mirrors the single stream slot: a new streamed clip ends the earlier ones, while effects
    // overlap freely.
    for (Voice& v : voices_) {
      if (v.streamed) v.stopped = true;
    }
  }
  Voice v;
  v.id = NextVoiceId();
  v.clip = clip.Name();
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.loop = loop;
  v.streamed = clip.Streamed();
  v.startedAt = Time::unscaledTime();
  v.length = clip.Length();
  voices_.push_back(v);
  return v.id;
}

// The pointer aims into the vector, so the next Play or ClearHistory may invalidate it.
SilentAudioBackend::Voice* SilentAudioBackend::FindMutable(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  return const_cast<SilentAudioBackend*>(this)->FindMutable(voice);
}

bool SilentAudioBackend::Live(const Voice& v) const {
  // A 2-second voice started at 10 is live at 11.9 and over at 12; a looping one lasts until
  // stopped.
  return !v.stopped && (v.loop || Time::unscaledTime() - v.startedAt < v.length);
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = FindMutable(voice)) v->stopped = true;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && Live(*v);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = FindMutable(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::StopAll() {
  for (Voice& v : voices_) v.stopped = true;
}

std::vector<SilentAudioBackend::Voice> SilentAudioBackend::Playing() const {
  std::vector<Voice> out;
  for (const Voice& v : voices_) {
    if (Live(v)) out.push_back(v);
  }
  return out;
}

}  // namespace engine
