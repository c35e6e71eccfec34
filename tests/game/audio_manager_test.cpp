/*
 * Exercises the game's audio manager frame by frame against a silent backend that records voices
 * instead of sounding them. The fixture writes short WAV files to a temporary folder, builds the
 * manager from a JSON template, and the tests then call it, step frames and compare what the
 * backend recorded. Music shows up as streamed voices and effects as the rest, so the two are told
 * apart by that flag alone. The sound, music and vibrate switches live in UserData and are set
 * before the call they should affect. The last test leaves the fixture aside and runs the whole
 * game after a failed attempt to open a device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/platform/Browser.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/audio/AudioManager.h"
#include "game/core/UserData.h"
#include "support/AudioSupport.h"
#include "support/EngineFixture.h"
#include "support/StorageSupport.h"
#include "support/game/GameHarness.h"

using engine::Audio;
using Sound = Configs::SOUND_INDEX;

namespace {

// An AudioManager built from a template as in the start-up scene, over short clips: 13 effects
// of 0.2 s and three tracks of 1, 2 and 3 s, so the order shows in a few seconds of game time.
class AudioManagerTest : public EngineFixture {
 protected:
  // The preference store, the resource root and the silent backend are all in place before the
  // template is instantiated, so the manager comes to life against the test's own files. The old
  // root is read before it is replaced, because TearDown has to put it back.
  void SetUp() override {
    EngineFixture::SetUp();
    store = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
    ASSERT_TRUE(store->Load());
    engine::PlayerPrefs::Use(store.get());
    savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir / "Resources");
    nlohmann::json sounds = nlohmann::json::array(), music = nlohmann::json::array();
    for (int i = 0; i < 13; ++i) {
      audio_test::WriteWav(dir / ("Resources/Sounds/s" + std::to_string(i) + ".wav"), 0.2);
      sounds.push_back("Sounds/s" + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i) {
      audio_test::WriteWav(dir / ("Resources/Music/t" + std::to_string(i) + ".wav"), 1.0 + i);
      music.push_back("Music/t" + std::to_string(i));
    }
    silent = &Audio::UseSilent();
    // The values of _soundFX and _bgMusic match the names of the two child nodes below, each
    // carrying its own AudioSource; renaming a child means changing both places.
    nlohmann::json node = {{"name", "AudioManager"},
                           {"components",
                            {{{"type", "AudioManager"},
                              {"_listSound", sounds},
                              {"_listBGMusic", music},
                              {"_soundFX", "SoundFX"},
                              {"_bgMusic", "BGMusic"}}}},
                           {"children",
                            {{{"name", "SoundFX"}, {"components", {{{"type", "AudioSource"}}}}},
                             {{"name", "BGMusic"}, {"components", {{{"type", "AudioSource"}}}}}}}};
    auto tmpl = engine::Template::FromJson(node, "Test/AudioManager");
    ASSERT_TRUE(tmpl);
    audio = engine::InstantiateAs<AudioManager>(*tmpl);
    ASSERT_NE(audio, nullptr);
    Frames(1);
  }
  // The preferences are detached here while the store still exists; the store itself goes only
  // when the fixture's members are destroyed, after TearDown.
  void TearDown() override {
    Audio::Shutdown();
    engine::Resources::SetRoot(savedRoot);
    engine::PlayerPrefs::Use(nullptr);
    EngineFixture::TearDown();
  }

  // Clip names of the music voices in the backend's order: those sounding now when onlyPlaying is
  // true, otherwise those started since the history was last cleared.
  std::vector<std::string> Streams(bool onlyPlaying) const {
    std::vector<std::string> out;
    for (auto& v : onlyPlaying ? silent->Playing() : silent->History()) {
      if (v.streamed) out.push_back(v.clip);
    }
    return out;
  }
  // Returns copies, so a caller can keep the list as a snapshot while further frames run.
  std::vector<engine::SilentAudioBackend::Voice> Effects() const {
    std::vector<engine::SilentAudioBackend::Voice> out;
    for (auto& v : silent->Playing()) {
      if (!v.streamed) out.push_back(v);
    }
    return out;
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
  // frame, so 6.5 s gives 390 and a product just under a whole number does not lose one.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // Declared before the store, so it is destroyed after it: the folder outlives the object that
  // was given a file inside it.
  storage_test::TempFolder dir;
  std::unique_ptr<engine::PreferenceStore> store;
  std::filesystem::path savedRoot;
  engine::SilentAudioBackend* silent = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, SoundAndMusicSwitchesAreIndependent) {
  struct Case {
    bool sound, music;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
    // No frame passes between the cases, so a 0.2 s effect from the case before has had no time to
    // end. The counts below rely on this reset leaving neither old music nor old effects among the
    // playing voices.
    audio->StopMusic();
    silent->ClearHistory();
    UserData::SetIsSound(c.sound);
    UserData::SetIsMusic(c.music);
    audio->PlayMusic();
    audio->PlaySound(Sound::BUTTON, 1);
    EXPECT_EQ(Effects().size(), c.sound ? 1u : 0u);
    EXPECT_EQ(Streams(true).size(), c.music ? 1u : 0u);
    EXPECT_EQ(audio->MusicRoutineRunning(), c.music);
  }
}

TEST_F(AudioManagerTest, TracksFollowInOrderFromTheSecond) {
  audio->PlayMusic();
  EXPECT_EQ(Streams(true), std::vector<std::string>{"Music/t1"});
  Seconds(2.0 + 3.0 + 1.0 + 0.5);  // t1, t2, t0, then into t1 again
  EXPECT_EQ(Streams(false), (std::vector<std::string>{"Music/t1", "Music/t2", "Music/t0", "Music/t1"}));
  // Four tracks have started by now, yet one routine is left: moving on to a track must not pile
  // up routines.
  EXPECT_EQ(world->routines().Count(), 1u);
}

TEST_F(AudioManagerTest, TheNextTrackWaitsForGameTime) {
  audio->PlayMusic();
  // With the scale at 0 frames still pass, so the 2 s track ends within these 3 s while the
  // manager's wait stands still.
  engine::Time::setTimeScale(0);
  Seconds(3);
  // The track has run out on the device's clock; silence until the game runs again.
  EXPECT_TRUE(Streams(true).empty());
  EXPECT_EQ(Streams(false).size(), 1u);
  engine::Time::setTimeScale(1);
  // None of the paused time counted, so the full 2 s of t1 have to pass in game time; 2.1 s is
  // just enough for t2 to begin.
  Seconds(2.1);
  EXPECT_EQ(Streams(true), std::vector<std::string>{"Music/t2"});
}

// In the browser a track can arrive late; the next one follows its whole length from its arrival.
TEST_F(AudioManagerTest, ALateTrackPlaysItsWholeLengthBeforeTheNext) {
  const auto track = dir / "Resources/Music/t1.wav";
  const std::string bytes = storage_test::ReadRaw(track);
  // Holds the fetch callbacks unanswered, which lets the test choose the moment the track arrives.
  std::vector<engine::Browser::FetchDone> pending;
  double now = 0;
  // The listing has one line per file, path and size parted by a tab. Only t1 is listed, so it is
  // the one track that has to be fetched.
  engine::Browser::UseLazyFiles(
      track.string() + "\t" + std::to_string(bytes.size()) + "\n",
      [&](const std::string&, engine::Browser::FetchDone done) { pending.push_back(std::move(done)); },
      [&] { return now; });
  audio->PlayMusic();
  Seconds(0.5);
  ASSERT_EQ(pending.size(), 1u);
  pending[0](true, bytes, "");
  engine::MainThread::Drain();
  // A wait counted from the request would have moved on at 2 s, so still finding t1 alone here
  // proves the count starts at the arrival.
  Seconds(1.9);  // 2.4 s since the ask, 1.9 s of the 2 s track since it arrived
  EXPECT_EQ(Streams(false), std::vector<std::string>{"Music/t1"});
  Seconds(0.3);
  EXPECT_EQ(Streams(true), std::vector<std::string>{"Music/t2"});
  // The callbacks refer to locals of this test, so they are removed before those locals go out of
  // scope.
  engine::Browser::UseLazyFiles({}, nullptr, nullptr);
}

TEST_F(AudioManagerTest, MusicOffAndOnDuringTheThirdTrackGoesOnWithTheFirst) {
  audio->PlayMusic();
  Seconds(2.5);
  ASSERT_EQ(Streams(true), std::vector<std::string>{"Music/t2"});
  UserData::SetIsMusic(false);
  // With the switch off, the same call that starts music ends the running track and its routine.
  audio->PlayMusic();
  EXPECT_TRUE(Streams(true).empty());
  EXPECT_FALSE(audio->MusicRoutineRunning());
  Seconds(5);  // nothing moves on while music is off
  EXPECT_EQ(audio->CurrentMusicIndex(), 2);
  UserData::SetIsMusic(true);
  // Starting again steps on from the index that was kept: 2 is the last of three tracks, so the
  // next wraps round to 0 instead of resuming t2.
  audio->PlayMusic();
  EXPECT_EQ(Streams(true), std::vector<std::string>{"Music/t0"});
}

TEST_F(AudioManagerTest, PlayMusicTwiceLeavesOneRoutineOnTheTrackAfterNext) {
  audio->PlayMusic();
  // The second call steps on at once, from t1 to t2, and has to replace the first routine; a
  // survivor would start another track when t1's 2 s are up.
  audio->PlayMusic();
  Frames(1);
  EXPECT_EQ(world->routines().Count(), 1u);
  EXPECT_EQ(Streams(true), std::vector<std::string>{"Music/t2"});
  Seconds(2.5);  // past where the first routine would have moved on
  EXPECT_EQ(Streams(false), (std::vector<std::string>{"Music/t1", "Music/t2"}));
  // About 3.5 s after the calls, t2's 3 s are over and t0, 1 s long, is halfway through.
  Seconds(1.0);
  EXPECT_EQ(Streams(true), std::vector<std::string>{"Music/t0"});
}

TEST_F(AudioManagerTest, EffectsPlayAtTheirVolumeAndOverlap) {
  audio->PlaySound(Sound::BLINK, 0.25f);
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(Effects()[0].clip, "Sounds/s1");
  EXPECT_FLOAT_EQ(Effects()[0].volume, 0.25f);

  silent->ClearHistory();
  audio->PlaySound(Sound::BUTTON, 1);
  // Three frames are 0.05 s, well inside the 0.2 s clip, so the first voice is still sounding when
  // the second starts.
  Frames(3);
  audio->PlaySound(Sound::BUTTON, 1);
  auto playing = Effects();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].clip, "Sounds/s0");
  EXPECT_EQ(playing[1].clip, "Sounds/s0");
  EXPECT_EQ(audio->SoundFX()->VoiceCount(), 2);
}

TEST_F(AudioManagerTest, EveryIndexPlaysItsOwnClip) {
  // The enum value is the position in _listSound, so inserting or reordering either one shifts the
  // clips. No frames run in between; the history keeps the order of the calls.
  for (int i = 0; i <= static_cast<int>(Sound::CURTAIN_OPEN); ++i) audio->PlaySound(static_cast<Sound>(i), 1);
  ASSERT_EQ(silent->History().size(), 13u);
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(silent->History()[static_cast<size_t>(i)].clip, "Sounds/s" + std::to_string(i));
}

TEST_F(AudioManagerTest, VibrateFollowsTheSwitch) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    UserData::SetIsVibrate(on);
    int lines = 0;
    // The vibration is observed through its log line, each match adding 1. The listener writes to
    // a local of this pass, so it is removed before the pass ends.
    int id = engine::Log::AddListener(
        [&](engine::LogLevel, const std::string& line) { lines += line.find("vibrate 100 ms") != std::string::npos; });
    audio->Vibrate();
    engine::Log::RemoveListener(id);
    EXPECT_EQ(lines, on ? 1 : 0);
  }
}

// The whole game with its start-up scene: the manager is there with the shipped content, and
// losing the device costs one warning, not the game.
TEST(AudioInGame, NoDeviceLeavesTheGameRunning) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  ASSERT_EQ(audio->Sounds().size(), 13u);
  for (auto& clip : audio->Sounds()) EXPECT_TRUE(clip);
  ASSERT_GE(audio->MusicTracks().size(), 2u);
  for (auto& clip : audio->MusicTracks()) EXPECT_GE(clip->Length(), 60.0);

  int warnings = 0;
  // Listening starts before the failed open so that its warning is counted; the exact total of 1
  // below also shows that the three calls after it add none.
  int id = engine::Log::AddListener(
      [&](engine::LogLevel level, const std::string&) { warnings += level == engine::LogLevel::Warning; });
  EXPECT_FALSE(Audio::Open("no_such_driver"));
  audio->PlayMusic();
  audio->PlaySound(Sound::BUTTON, 1);
  audio->Vibrate();
  long before = game.app().FramesRun();
  game.AdvanceSeconds(1);
  engine::Log::RemoveListener(id);
  EXPECT_EQ(warnings, 1);
  // One second is 60 frames, so the game loop kept its full pace without a device, and the music
  // routine goes on as well.
  EXPECT_EQ(game.app().FramesRun(), before + 60);
  EXPECT_TRUE(audio->MusicRoutineRunning());
}

}  // namespace
