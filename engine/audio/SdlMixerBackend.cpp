/*
 * Plays clips through SDL2_mixer, keeping a table from channel to voice id plus one id for the
 * music slot. Play prepares the clip's data, claims a slot and starts it; Stop and SetVolume
 * search the table for the id and do nothing if it has gone. When a sound ends, the mixer's
 * callback posts a notice to the main thread, which frees the slot. Each notice carries the slot's
 * generation and the backend's serial, so one that arrives after the slot or the backend has
 * changed hands is ignored.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Browser.h"

namespace engine {
namespace {

// The reference is to the function table MixerLibrary::Get keeps for the run, not to the backend,
// because a clip still held elsewhere can outlive its backend.
struct ChunkData : ClipData {
  ChunkData(const MixerLibrary& m, Mix_Chunk* c) : mix(m), chunk(c) {}
  ~ChunkData() override { mix.FreeChunk(chunk); }
  const MixerLibrary& mix;
  Mix_Chunk* chunk;
};

struct MusicData : ClipData {
  MusicData(const MixerLibrary& m, Mix_Music* music) : mix(m), music(music) {}
  ~MusicData() override { mix.FreeMusic(music); }
  const MixerLibrary& mix;
  Mix_Music* music;
};

// Read on the audio thread when a voice ends, so a late notice for a channel that has since
// started another voice can be told apart and dropped on the main thread.
std::array<std::atomic<uint32_t>, SdlMixerBackend::kChannels> g_channelGeneration{};
std::atomic<uint32_t> g_musicGeneration{0};
// Copy of g_live's serial that the audio thread can read, since g_live itself is not atomic.
std::atomic<uint64_t> g_liveSerial{0};
SdlMixerBackend* g_live = nullptr;  // main thread only

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6, then 90.1, then
// 90.
int ToMixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const std::string& driver, std::string& error) {
  const MixerLibrary* library = MixerLibrary::Get(error);
  if (!library) return nullptr;
  const MixerLibrary& mix = *library;
  auto backend = std::make_unique<SdlMixerBackend>(mix);
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The driver hint is forced only for this one init, then put back.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    // Set only when audio was not already running, so a subsystem started by other code is left up
    // on close.
    backend->ownsSubsystem_ = true;
  }
  mix.Init(MIX_INIT_OGG);
  // A buffer of 1024 frames at 44100 Hz adds about 23 ms before a sound is heard.
  if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = SDL_GetError();
    mix.Quit();
    // Undone by hand because g_live is not this backend yet, so its destructor returns early.
    if (backend->ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    backend->ownsSubsystem_ = false;
    return nullptr;
  }
  mix.AllocateChannels(kChannels);
  // The serial and pointer are set before the callbacks are hooked, so the first notice already
  // names this backend.
  g_liveSerial = backend->Serial();
  g_live = backend.get();
  mix.ChannelFinished(&SdlMixerBackend::OnChannelFinished);
  mix.HookMusicFinished(&SdlMixerBackend::OnMusicFinished);
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  if (g_live != this) return;  // never opened
  // Clearing g_live first makes notices still queued fall through. The callbacks are unhooked
  // before the halts so that those halts post nothing new.
  g_live = nullptr;
  g_liveSerial = 0;
  mix_->ChannelFinished(nullptr);
  mix_->HookMusicFinished(nullptr);
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  mix_->CloseAudio();
  mix_->Quit();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::OnChannelFinished(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  // Read now, not when the posted notice runs, since by then the channel may hold another voice.
  uint32_t generation = g_channelGeneration[static_cast<size_t>(channel)].load();
  uint64_t serial = g_liveSerial.load();
  MainThread::Post([channel, generation, serial] {
    if (g_live && g_live->Serial() == serial) g_live->ChannelDone(channel, generation);
  });
}

void SdlMixerBackend::OnMusicFinished() {
  uint32_t generation = g_musicGeneration.load();
  uint64_t serial = g_liveSerial.load();
  MainThread::Post([generation, serial] {
    if (g_live && g_live->Serial() == serial) g_live->MusicDone(generation);
  });
}

void SdlMixerBackend::ChannelDone(int channel, uint32_t generation) {
  // Say channel 3 is stopped at generation 7 and reused at once, moving to 8: the notice carrying
  // 7 no longer matches and leaves the new voice alone.
  if (g_channelGeneration[static_cast<size_t>(channel)].load() == generation)
    channelVoice_[static_cast<size_t>(channel)] = 0;
}

void SdlMixerBackend::MusicDone(uint32_t generation) {
  if (g_musicGeneration.load() == generation) musicVoice_ = 0;
}

bool SdlMixerBackend::Prepare(AudioClip& clip) {
  // Data is matched by serial, so a clip prepared by an earlier backend is loaded again here.
  if (clip.Data(Serial())) return true;
  // In the browser an effect still downloading is skipped (late would be worse than silent).
  if (!Browser::EnsureLocal(clip.File())) return false;
  const std::string file = clip.File().string();
  if (clip.Streamed()) {
    Mix_Music* music = mix_->LoadMUS(file.c_str());
    if (!music) {
      Log::Warning("cannot open music \"", clip.Name(), "\": ", SDL_GetError());
      return false;
    }
    clip.SetData(Serial(), std::make_unique<MusicData>(*mix_, music));
  } else {
    // The final 1 has the mixer close the SDL_RWops itself.
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
      Log::Warning("cannot decode sound \"", clip.Name(), "\": ", SDL_GetError());
      return false;
    }
    clip.SetData(Serial(), std::make_unique<ChunkData>(*mix_, chunk));
  }
  return true;
}

VoiceId SdlMixerBackend::Play(AudioClip& clip, float volume, bool loop) {
  VoiceId id = NextVoiceId();
  if (clip.Streamed()) {
    // Music still downloading (in the browser) counts as playing and starts once it has arrived.
    std::weak_ptr<AudioClip> weak = clip.weak_from_this();
    const bool here = Browser::EnsureLocal(clip.File(), [weak, serial = Serial(), id, loop] {
      // Starts only if the clip is still alive, this backend is still open and no Stop or newer
      // music has replaced the id.
      auto waited = weak.lock();
      if (waited && g_live && g_live->Serial() == serial && g_live->musicVoice_ == id)
        g_live->StartStream(*waited, loop);
    });
    // Prepared before the current music is halted, so a track that cannot be opened leaves the old
    // one playing.
    if (here && !Prepare(clip)) return 0;
    if (musicVoice_) mix_->HaltMusic();
    // Moved after the halt, so the notice for the old track carries the old number and cannot
    // clear the new voice.
    ++g_musicGeneration;
    mix_->VolumeMusic(ToMixVolume(volume));
    musicVoice_ = id;
    return here ? StartStream(clip, loop) : id;
  }
  if (!Prepare(clip)) return 0;
  // The channel is picked here rather than by the mixer so its generation moves before the
  // voice starts; a very short clip may end before the mixer's play call returns.
  for (int channel = 0; channel < kChannels; ++channel) {
    auto slot = static_cast<size_t>(channel);
    // A slot stays taken after its sound ends until the notice has run on the main thread.
    if (channelVoice_[slot] != 0 || mix_->Playing(channel)) continue;
    ++g_channelGeneration[slot];
    channelVoice_[slot] = id;
    mix_->Volume(channel, ToMixVolume(volume));
    if (mix_->PlayChannelTimed(channel, static_cast<ChunkData*>(clip.Data(Serial()))->chunk, loop ? -1 : 0, -1) < 0) {
      channelVoice_[slot] = 0;
      Log::Warning("cannot play sound \"", clip.Name(), "\": ", SDL_GetError());
      return 0;
    }
    return id;
  }
  Log::Debug("all ", kChannels, " channels busy; \"", clip.Name(), "\" dropped");
  return 0;
}

VoiceId SdlMixerBackend::StartStream(AudioClip& clip, bool loop) {
  if (!Prepare(clip)) {
    musicVoice_ = 0;
    return 0;
  }
  // Music counts plays, so 1 is once; PlayChannelTimed counts extra repeats, so there 0 is once.
  // In both, -1 repeats without end.
  if (mix_->PlayMusic(static_cast<MusicData*>(clip.Data(Serial()))->music, loop ? -1 : 1) != 0) {
    Log::Warning("cannot play music \"", clip.Name(), "\": ", SDL_GetError());
    musicVoice_ = 0;
    return 0;
  }
  return musicVoice_;
}

void SdlMixerBackend::Stop(VoiceId voice) {
  if (voice == 0) return;
  if (voice == musicVoice_) {
    musicVoice_ = 0;
    mix_->HaltMusic();
    return;
  }
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  if (it == channelVoice_.end()) return;
  *it = 0;
  mix_->HaltChannel(static_cast<int>(it - channelVoice_.begin()));
}

// True also for music still waiting for its file, and for a finished voice until its notice has
// run.
bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  if (voice == 0) return false;
  return voice == musicVoice_ || std::find(channelVoice_.begin(), channelVoice_.end(), voice) != channelVoice_.end();
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  if (voice == 0) return;
  if (voice == musicVoice_) {
    mix_->VolumeMusic(ToMixVolume(volume));
    return;
  }
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  if (it != channelVoice_.end()) mix_->Volume(static_cast<int>(it - channelVoice_.begin()), ToMixVolume(volume));
}

void SdlMixerBackend::StopAll() {
  std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
  musicVoice_ = 0;
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
}

}  // namespace engine
