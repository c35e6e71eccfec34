/*
 * Follows sound from a file's header to the end of a voice: ClipInfo reads formats and lengths,
 * AudioSource plays clips through the shared Audio, and SdlMixerBackend is run on SDL's dummy
 * driver. The AudioSourceTest fixture writes short WAV files to a temporary folder, makes it the
 * Resources root and installs the silent backend, whose lists show what was asked to sound. The
 * mixer tests open a backend of their own and play on it directly. There, a clip's natural end and
 * a finished download take effect once MainThread::Drain has run.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipInfo.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Browser.h"
#include "engine/resources/Resources.h"
#include "support/AudioSupport.h"
#include "support/EngineFixture.h"
#include "support/StorageSupport.h"

using engine::Audio;
using engine::AudioSource;
using engine::ClipInfo;

namespace {

// A length is the data size over the bytes per second. The stereo case has 44100 * 2 * 2 = 176400
// bytes a second, so 0.25 s is 44100 bytes; the 8-bit case has 11025, so 2 s is 22050.
TEST(AudioClipInfo, ReadsLengthsFromWavHeaders) {
  storage_test::TempFolder dir;
  struct Case {
    const char* name;
    double seconds;
    int rate, channels, bits;
    // Lets a header claim a size the file does not have. Taken at its word, 0x7fffffff at 44100
    // bytes a second would be about 13.5 hours instead of 0.5 s.
    int64_t sizeField;  // -1: the true size
    double expected;
  } cases[] = {
      {"mono22k", 1.5, 22050, 1, 16, -1, 1.5},
      {"stereo44k", 0.25, 44100, 2, 16, -1, 0.25},
      {"mono8bit", 2.0, 11025, 1, 8, -1, 2.0},
      // A streaming writer's open size: the file's end is the bound.
      {"openSize", 0.5, 22050, 1, 16, 0x7fffffff, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = dir / (std::string(c.name) + ".wav");
    audio_test::WriteWav(file, c.seconds, c.rate, c.channels, c.bits, c.sizeField);
    auto format = ClipInfo::Read(file);
    ASSERT_TRUE(format.has_value());
    // The tolerance leaves room for a length cut to whole samples.
    EXPECT_NEAR(format->lengthSeconds, c.expected, 1e-4);
    EXPECT_EQ(format->frequency, c.rate);
    EXPECT_EQ(format->channels, c.channels);
  }
}

TEST(AudioClipInfo, RejectsWhatIsNotASoundFile) {
  storage_test::TempFolder dir;
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // they are read.
  std::ofstream(dir / "text.wav") << "not a sound at all, just words";
  // The right first four bytes with nothing behind them: the signature alone must not be enough.
  std::ofstream(dir / "short.ogg") << "OggS";
  std::ofstream(dir / "riff.wav") << "RIFF\x10\0\0\0AVI ";
  // The last name is never written, which covers a file that is not there.
  for (const char* name : {"text.wav", "short.ogg", "riff.wav", "missing.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ClipInfo::Read(dir / name).has_value());
  }
}

// The shipped content: one effect per sound index and tracks long enough to loop gently.
TEST(AudioClipInfo, ShippedSoundsAndMusicAreReadable) {
  // The root is shared by the whole process, so it is kept here and put back at the end.
  auto savedRoot = engine::Resources::Root();
  engine::Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources");
  auto sounds = engine::Resources::ListNames("Sounds");
  EXPECT_EQ(sounds.size(), 13u);
  for (auto& name : sounds) {
    // Listed names carry no extension, so Resolve is given the ones to try.
    auto format = ClipInfo::Read(engine::Resources::Resolve("Sounds/" + name, {".ogg", ".wav"}));
    ASSERT_TRUE(format.has_value()) << name;
    // Effects must last between 0.05 and 6 seconds, which catches both an empty file and a music
    // track put in the wrong folder.
    EXPECT_GT(format->lengthSeconds, 0.05) << name;
    EXPECT_LT(format->lengthSeconds, 6.0) << name;
  }
  auto music = engine::Resources::ListNames("Music");
  EXPECT_GE(music.size(), 2u);
  for (auto& name : music) {
    auto format = ClipInfo::Read(engine::Resources::Resolve("Music/" + name, {".ogg", ".wav"}));
    ASSERT_TRUE(format.has_value()) << name;
    EXPECT_GE(format->lengthSeconds, 60.0) << name;
  }
  engine::Resources::SetRoot(savedRoot);
}

class AudioSourceTest : public EngineFixture {
 protected:
  // The clip lengths matter to the tests: tick is short enough to run out within a few dozen
  // frames, and the two music files outlast any check made on them.
  void SetUp() override {
    EngineFixture::SetUp();
    savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir.path());
    audio_test::WriteWav(dir / "Sounds/tick.wav", 0.5);
    audio_test::WriteWav(dir / "Music/long.wav", 3.0);
    audio_test::WriteWav(dir / "Music/other.wav", 2.0);
    silent = &Audio::UseSilent();
    source = engine::Node::Create("Speaker")->AddComponent<AudioSource>();
  }
  // Undoes SetUp in reverse. The temporary folder is a member and goes only after this, so its
  // files still exist while audio shuts down.
  void TearDown() override {
    Audio::Shutdown();
    engine::Resources::SetRoot(savedRoot);
    EngineFixture::TearDown();
  }
  storage_test::TempFolder dir;
  std::filesystem::path savedRoot;
  engine::SilentAudioBackend* silent = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayLastsTheClipLengthOnTheUnscaledClock) {
  source->SetClip(Audio::LoadClip("Sounds/tick"));
  ASSERT_TRUE(source->clip());
  EXPECT_DOUBLE_EQ(source->clip()->Length(), 0.5);
  source->Play();
  engine::Time::setTimeScale(0);  // a paused game does not hold sound back
  // At 60 frames a second the 0.5 s clip lasts 30 frames: after 20 it still sounds, after 32 it
  // has ended. With the time scale at 0, a voice timed by the scaled clock would never end.
  Frames(20);
  EXPECT_TRUE(source->IsPlaying());
  Frames(12);
  EXPECT_FALSE(source->IsPlaying());
  // The time scale is global and would otherwise stay at 0 for whatever runs next.
  engine::Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndScaleTheSourceVolume) {
  auto tick = Audio::LoadClip("Sounds/tick");
  source->SetVolume(0.5f);
  source->SetClip(tick);
  source->Play();
  source->PlayOneShot(tick, 0.5f);
  Frames(1);
  source->PlayOneShot(tick, 1.0f);
  EXPECT_EQ(source->VoiceCount(), 3);
  auto playing = silent->Playing();
  ASSERT_EQ(playing.size(), 3u);
  // The source's volume times the one-shot's own: 0.5 for the clip, 0.5 * 0.5 = 0.25, then 0.5 *
  // 1.0 = 0.5.
  EXPECT_FLOAT_EQ(playing[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(playing[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(playing[2].volume, 0.5f);
  // Restarting the source's clip leaves the one-shots sounding.
  source->Play();
  // The clip's old voice is replaced by its new one, so three stay three; a count of four would
  // mean the old one was left sounding.
  EXPECT_EQ(source->VoiceCount(), 3);
}

TEST_F(AudioSourceTest, StopAndDisableSilenceEverything) {
  auto tick = Audio::LoadClip("Sounds/tick");
  source->SetClip(tick);
  // A looping voice does not run out by itself, so the silence below can only come from Stop or
  // from the node being disabled.
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(tick);
  source->Stop();
  // Checked on both sides: the source has forgotten its voices and the backend has really ended
  // them.
  EXPECT_EQ(source->VoiceCount(), 0);
  EXPECT_TRUE(silent->Playing().empty());

  source->Play();
  source->PlayOneShot(tick);
  source->GetNode()->SetActive(false);
  EXPECT_TRUE(silent->Playing().empty());
}

TEST_F(AudioSourceTest, OneStreamAtATime) {
  auto* other = engine::Node::Create("Radio")->AddComponent<AudioSource>();
  source->SetClip(Audio::LoadClip("Music/long", true));
  other->SetClip(Audio::LoadClip("Music/other", true));
  source->Play();
  other->Play();
  // The stream slot is shared by all sources, so starting one source's music ends another's.
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(other->IsPlaying());
}

TEST_F(AudioSourceTest, AMissingFileGivesNoClipAndPlaysNothing) {
  int warnings = 0;
  int id = engine::Log::AddListener(
      [&](engine::LogLevel level, const std::string&) { warnings += level == engine::LogLevel::Warning; });
  source->SetClip(Audio::LoadClip("Sounds/nothing_here"));
  // Removed before the checks, since the listener refers to a local, and so that only LoadClip's
  // warning is counted.
  engine::Log::RemoveListener(id);
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(source->clip());
  // Playing without a clip and a null one-shot are both quietly ignored; neither reaches the
  // backend.
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(silent->History().empty());
}

TEST_F(AudioSourceTest, NoDeviceWarnsOnceThenPlaysSilently) {
  std::vector<std::string> warnings;
  int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  // Opening reports failure yet leaves a silent backend in place, so the game can go on playing
  // clips without asking whether there is a device.
  EXPECT_FALSE(Audio::Open("no_such_driver"));
  ASSERT_NE(Audio::Silent(), nullptr);
  auto tick = Audio::LoadClip("Sounds/tick");
  source->SetClip(tick);
  source->Play();
  source->PlayOneShot(tick);
  Frames(3);
  engine::Log::RemoveListener(id);
  EXPECT_EQ(warnings.size(), 1u);
  // Asks Audio for its backend instead of using `silent`, because Open may have replaced the one
  // from SetUp. The two entries are the clip and the one-shot.
  EXPECT_EQ(Audio::Silent()->History().size(), 2u);
}

// The mixer's notices come from its audio thread; the voice ends only once they are drained on
// the main thread. SDL's dummy driver mixes in real time without a sound card.
TEST_F(AudioSourceTest, MixerVoicesEndThroughTheMainThread) {
  std::string error;
  auto mixer = engine::SdlMixerBackend::Open("dummy", error);
  if (!mixer) GTEST_SKIP() << "no mixer on SDL's dummy driver: " << error;
  auto tick = Audio::LoadClip("Sounds/tick");
  engine::VoiceId a = mixer->Play(*tick, 1.0f, false);
  engine::VoiceId b = mixer->Play(*tick, 0.5f, false);
  // 0 is the id of a voice that did not start.
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_TRUE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(b));
  // An explicit stop shows at once, without a drain; only the natural end of `a` has to wait for
  // the audio thread's notice.
  mixer->Stop(b);
  EXPECT_FALSE(mixer->IsPlaying(b));
  // Five seconds is ten times the clip's length, enough for a slow machine, and keeps a lost
  // notice from hanging the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer->IsPlaying(a) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine::MainThread::Drain();
  }
  EXPECT_FALSE(mixer->IsPlaying(a));
  // A notice for a channel reused since must not end the new voice.
  engine::VoiceId c = mixer->Play(*tick, 1.0f, true);
  // This voice loops, so only a leftover notice from an earlier voice could end it here.
  engine::MainThread::Drain();
  EXPECT_TRUE(mixer->IsPlaying(c));

  // Shipped music streams from Ogg; a second stream takes over the slot.
  std::filesystem::copy_file(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources/Music/morning_garden.ogg",
                             dir / "Music/shipped.ogg");
  engine::VoiceId first = mixer->Play(*Audio::LoadClip("Music/shipped", true), 0.6f, false);
  ASSERT_NE(first, 0u);
  engine::VoiceId second = mixer->Play(*Audio::LoadClip("Music/long", true), 0.6f, false);
  // Gives the audio thread time to post whatever the replaced stream causes; draining it must end
  // the first voice's record and leave the second alone, whose clip lasts 3 seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  engine::MainThread::Drain();
  EXPECT_FALSE(mixer->IsPlaying(first));
  EXPECT_TRUE(mixer->IsPlaying(second));
  mixer->StopAll();
  EXPECT_FALSE(mixer->IsPlaying(second));
}

// In the browser music may still be downloading when asked for: it counts as playing at once and
// starts when its file arrives, unless something else took the music slot meanwhile.
TEST_F(AudioSourceTest, MixerMusicStillDownloadingStartsWhenItArrives) {
  std::string error;
  auto mixer = engine::SdlMixerBackend::Open("dummy", error);
  if (!mixer) GTEST_SKIP() << "no mixer on SDL's dummy driver: " << error;
  const auto shipped = std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources/Music/morning_garden.ogg";
  std::string list;
  for (const char* name : {"a", "b", "c"}) {
    const auto file = dir / ("Music/lazy_" + std::string(name) + ".ogg");
    std::filesystem::copy_file(shipped, file);
    // One line per file: its path, a tab and its size in bytes.
    list += file.string() + "\t" + std::to_string(std::filesystem::file_size(shipped)) + "\n";
  }
  // Holds the answer callbacks uncalled, so a download stays pending until the test delivers it.
  std::vector<engine::Browser::FetchDone> answers;
  auto useList = [&] {
    engine::Browser::UseLazyFiles(
        list, [&](const std::string&, engine::Browser::FetchDone done) { answers.push_back(std::move(done)); },
        [] { return 0.0; });
  };
  useList();
  // Clears the list however the test ends, even when an ASSERT returns early, because the
  // registered callback refers to locals. Declared after `answers`, it is destroyed before it.
  struct NoLazyFiles {
    ~NoLazyFiles() { engine::Browser::UseLazyFiles({}, nullptr, nullptr); }
  } noLazyFilesAfter;
  const std::string bytes = storage_test::ReadRaw(shipped);
  // Requests are numbered in the order made: 0 for a, 1 for b, 2 for c. The drain is needed
  // because the music starts on the main thread; `at` throws if the file was never asked for.
  auto arrive = [&](size_t i) {
    answers.at(i)(true, bytes, {});
    engine::MainThread::Drain();
  };

  engine::VoiceId a = mixer->Play(*Audio::LoadClip("Music/lazy_a", true), 0.6f, true);
  ASSERT_NE(a, 0u);
  EXPECT_TRUE(mixer->IsPlaying(a));
  // The voice already counts as playing while SDL has nothing to play yet.
  EXPECT_FALSE(Mix_PlayingMusic());
  arrive(0);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(mixer->IsPlaying(a));

  // b is still downloading when c takes the slot; b arriving later must not cut c.
  engine::VoiceId b = mixer->Play(*Audio::LoadClip("Music/lazy_b", true), 0.6f, true);
  // A request that is still downloading takes the slot at once, so `a` ends before any of b's
  // bytes are here.
  EXPECT_FALSE(mixer->IsPlaying(a));
  engine::VoiceId c = mixer->Play(*Audio::LoadClip("Music/lazy_c", true), 0.6f, true);
  // Delivered out of order on purpose: c starts first, then b's late answer finds the slot taken.
  arrive(2);
  arrive(1);
  EXPECT_FALSE(mixer->IsPlaying(b));
  EXPECT_TRUE(mixer->IsPlaying(c));
  EXPECT_TRUE(Mix_PlayingMusic());

  // Stopped while downloading: it stays silent when it arrives.
  mixer->StopAll();
  // Registering the list again makes lazy_a, which has already arrived, count as not downloaded,
  // so it is requested anew.
  useList();
  engine::VoiceId d = mixer->Play(*Audio::LoadClip("Music/lazy_a", true), 0.6f, true);
  EXPECT_TRUE(mixer->IsPlaying(d));
  mixer->Stop(d);
  // `answers` still holds the three earlier requests, so the newest, at index 3, is the one for d.
  arrive(answers.size() - 1);
  EXPECT_FALSE(mixer->IsPlaying(d));
  EXPECT_FALSE(Mix_PlayingMusic());
}

}  // namespace
