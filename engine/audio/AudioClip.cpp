/*
 * Holds a clip's file facts and one backend's prepared data, tagged with that backend's serial.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds, int frequency, int channels,
                     bool streamed)
    : name_(std::move(name)),
      file_(std::move(file)),
      length_(lengthSeconds),
      frequency_(frequency),
      channels_(channels),
      streamed_(streamed) {}

void AudioClip::SetData(uint64_t owner, std::unique_ptr<ClipData> data) {
  // Frees whatever data was held before, whichever backend prepared it.
  data_ = std::move(data);
  // Serials start at 1, so owner 0 matches no backend.
  dataOwner_ = data_ ? owner : 0;
}

}  // namespace engine
