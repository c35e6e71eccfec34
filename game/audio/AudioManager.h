#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs.h"
#include "game/core/Singleton.h"

// Every sound of the game and the device's vibration. The player's switches are read from
// UserData at each request, so a change needs no notice. One music routine runs while music is
// on; it waits each track's length in game time, so a paused game holds the next track back.
class AudioManager : public Singleton<AudioManager> {
 public:
  // Shows the sound's caption first when the player has captions on.
  void PlaySound(Configs::SOUND_INDEX soundIndex, float volume);
  // The caption of a sound that carries meaning, or null.
  static const char* CaptionFor(Configs::SOUND_INDEX soundIndex);
  // Moves on to the next track when music is on (never restarts the current one); else silence.
  void PlayMusic();
  // Silences the track; the music routine is left running.
  void StopMusic();
  // The mute key: everything silent when anything plays, else sound and music back on.
  void ToggleMute();
  // Needs no manager: it reads only the player's switch.
  static void Vibrate();

  static constexpr int kVibrateMilliseconds = 100;

  // Read-only views for the settings screens and tests.
  int CurrentMusicIndex() const { return _currentMusicIndex; }
  bool MusicRoutineRunning() const { return static_cast<bool>(_loopMusic); }
  const std::vector<std::shared_ptr<engine::AudioClip>>& Sounds() const { return _listSound; }
  const std::vector<std::shared_ptr<engine::AudioClip>>& MusicTracks() const { return _listBGMusic; }
  engine::AudioSource* SoundFX() const { return _soundFX.Get(); }
  engine::AudioSource* BGMusic() const { return _bgMusic.Get(); }

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

 private:
  void NextMusic();
  engine::Routine LoopMusic(std::shared_ptr<engine::AudioClip> clip);
  engine::Ref<engine::AudioSource> EnsureSource(const char* name);

  std::vector<std::shared_ptr<engine::AudioClip>> _listSound;
  std::vector<std::shared_ptr<engine::AudioClip>> _listBGMusic;
  engine::Ref<engine::AudioSource> _soundFX;
  engine::Ref<engine::AudioSource> _bgMusic;
  int _currentMusicIndex = 0;
  engine::RoutineHandle _loopMusic;
};
