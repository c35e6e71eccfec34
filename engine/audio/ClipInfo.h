#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// What the game needs to know of a sound file without decoding it: the music routine waits a
// track's length, and the silent backend ends voices on time, both with no audio device.
struct ClipFormat {
  double lengthSeconds = 0;
  int frequency = 0;
  int channels = 0;
};

class ClipInfo {
 public:
  // Reads a RIFF/WAVE or Ogg Vorbis header; none when the file is missing or neither.
  static std::optional<ClipFormat> Read(const std::filesystem::path& file);
};

}  // namespace engine
