#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

std::optional<MixerLibrary> Load(std::string&) {
  MixerLibrary m;
#define POMELLE_MIXER_LINKED(name) m.name = &::Mix_##name;
  POMELLE_MIXER_FUNCTIONS(POMELLE_MIXER_LINKED)
#undef POMELLE_MIXER_LINKED
  return m;
}

#else

// Finds `name` in `library` into `slot`; false, saying which, when it is not there.
template <typename Function>
bool Find(void* library, const char* name, Function& slot, std::string& error) {
  slot = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  if (!slot) error = std::string("SDL2_mixer has no ") + name;
  return slot != nullptr;
}

std::optional<MixerLibrary> Load(std::string& error) {
  void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (!library) {
    error = std::string("cannot load SDL2_mixer: ") + SDL_GetError();
    return std::nullopt;
  }
  MixerLibrary m;
#define POMELLE_MIXER_FOUND(name) &&Find(library, "Mix_" #name, m.name, error)
  const bool all = true POMELLE_MIXER_FUNCTIONS(POMELLE_MIXER_FOUND);
#undef POMELLE_MIXER_FOUND
  if (!all) {
    SDL_UnloadObject(library);
    return std::nullopt;
  }
  return m;  // the library stays loaded: its audio thread and callbacks outlive any one backend
}

#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  static std::string why;
  static const std::optional<MixerLibrary> library = Load(why);
  if (!library) error = why;
  return library ? &*library : nullptr;
}

}  // namespace engine
