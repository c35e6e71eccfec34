#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL2_mixer functions the backend calls, found when sound is first opened rather than when
// the program starts. Linked, the mixer and the codec libraries it brings (about twenty) cost every
// start 2.5 ms before main, with sound or without. The browser build links it and points here.
// Each member has the type of the header's own declaration.
struct MixerLibrary {
// clang-format off
#define POMELLE_MIXER_FUNCTIONS(X)                                                            \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(ChannelFinished)         \
  X(HookMusicFinished) X(LoadWAV_RW) X(LoadMUS) X(FreeChunk) X(FreeMusic) X(PlayChannelTimed) \
  X(PlayMusic) X(HaltChannel) X(HaltMusic) X(Playing) X(Volume) X(VolumeMusic)
// clang-format on
#define POMELLE_MIXER_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
  POMELLE_MIXER_FUNCTIONS(POMELLE_MIXER_MEMBER)
#undef POMELLE_MIXER_MEMBER

  // Loaded once and kept for the run; none, with the reason in `error`, when the library or one
  // of its functions is missing (the game then runs silent).
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
