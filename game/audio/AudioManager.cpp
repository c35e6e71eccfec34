#include "game/audio/AudioManager.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Template.h"
#include "game/core/UserData.h"
#include "game/ui/UIManager.h"

POMELLE_REGISTER_COMPONENT(AudioManager)

void AudioManager::Configure(engine::TemplateReader& reader) {
  std::vector<std::string> sounds, music;
  reader.Read("_listSound", sounds);
  reader.Read("_listBGMusic", music);
  // Effects keep their slots even when a file is missing: the list is indexed by SOUND_INDEX.
  _listSound.clear();
  for (const std::string& path : sounds) _listSound.push_back(engine::Audio::LoadClip(path));
  _listBGMusic.clear();
  for (const std::string& path : music) {
    // Tracks that fail to load are left out, so NextMusic can use any index below the size without
    // a null test.
    if (auto clip = engine::Audio::LoadClip(path, true)) _listBGMusic.push_back(std::move(clip));
  }
  reader.Bind("_soundFX", _soundFX);
  reader.Bind("_bgMusic", _bgMusic);
}

engine::Ref<engine::AudioSource> AudioManager::EnsureSource(const char* name) {
  engine::Node* child = engine::Node::Create(name, GetNode());
  return engine::Ref<engine::AudioSource>(child->AddComponent<engine::AudioSource>());
}

void AudioManager::Awake() {
  // Made on first use rather than from the start-up scene: play on sources of its own.
  if (!_soundFX) _soundFX = EnsureSource("SoundFX");
  if (!_bgMusic) _bgMusic = EnsureSource("BGMusic");
}

const char* AudioManager::CaptionFor(Configs::SOUND_INDEX soundIndex) {
  switch (soundIndex) {
    case Configs::SOUND_INDEX::SCREEN_SHOOT:
      return "camera shutter";
    case Configs::SOUND_INDEX::END_STEP:
      return "stage complete";
    default:
      return nullptr;
  }
}

void AudioManager::PlaySound(Configs::SOUND_INDEX soundIndex, float volume) {
  // Captioned with the sound off too: that is when a player needs them most.
  if (const char* caption = CaptionFor(soundIndex); caption && UserData::IsCaptions()) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowCaption(caption);
  }
  if (!UserData::IsSound()) return;
  auto index = static_cast<size_t>(soundIndex);
  // A negative index turns into a huge size_t, so the size test catches it as well.
  if (index >= _listSound.size() || !_listSound[index]) {
    engine::Log::Warning("AudioManager: no clip for sound ", static_cast<int>(soundIndex));
    return;
  }
  if (auto* fx = _soundFX.Get()) fx->PlayOneShot(_listSound[index], volume);
}

void AudioManager::ToggleMute() {
  // With sound on and music off this gives false and silences both; the next press turns both on,
  // so the earlier mix does not come back.
  const bool on = !UserData::IsSound() && !UserData::IsMusic();
  // The switches are stored first because PlayMusic reads IsMusic to decide whether to start.
  UserData::SetIsSound(on);
  UserData::SetIsMusic(on);
  if (on)
    PlayMusic();
  else
    StopMusic();
}

void AudioManager::PlayMusic() {
  // Without this stop the old routine would go on advancing tracks beside the new one.
  if (_loopMusic) StopRoutine(_loopMusic);
  _loopMusic = {};
  if (UserData::IsMusic()) {
    NextMusic();
    return;
  }
  StopMusic();
}

void AudioManager::StopMusic() {
  if (auto* music = _bgMusic.Get()) music->Stop();
}

void AudioManager::NextMusic() {
  if (_listBGMusic.empty()) return;  // no tracks: music stays silent
  // The index moves before it is used: from the initial 0, three tracks play as 1, 2, 0, and a
  // single track wraps to itself.
  _currentMusicIndex += 1;
  if (_currentMusicIndex >= static_cast<int>(_listBGMusic.size())) _currentMusicIndex = 0;
  _loopMusic = StartRoutine(LoopMusic(_listBGMusic[static_cast<size_t>(_currentMusicIndex)]));
}

engine::Routine AudioManager::LoopMusic(std::shared_ptr<engine::AudioClip> clip) {
  if (auto* music = _bgMusic.Get()) {
    music->SetClip(clip);
    music->Play();
  }
  // In the browser a track may still be downloading; it starts when it arrives, so its length
  // counts from then, not from the ask.
  while (!engine::Browser::EnsureLocal(clip->File())) co_await engine::NextFrame();
  co_await engine::Wait(clip->Length());
  NextMusic();
}

void AudioManager::Vibrate() {
  if (!UserData::IsVibrate()) return;
  engine::Platform::Vibrate(kVibrateMilliseconds);
}
