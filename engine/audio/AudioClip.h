#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Sample data as a backend holds it (decoded chunk, open stream); freed with the clip.
class ClipData {
 public:
  virtual ~ClipData() = default;
};

// A sound file known by its resource path. Effects are decoded whole so they start at once and
// overlap; music is streamed from the file, one stream at a time.
// Shared from the clip cache; a backend waiting for a clip's file to download holds it weakly.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  AudioClip(std::string name, std::filesystem::path file, double lengthSeconds, int frequency, int channels,
            bool streamed);

  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }
  double Length() const { return length_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  bool Streamed() const { return streamed_; }

  // The backend that prepared the data keeps it here; another backend prepares its own.
  ClipData* Data(uint64_t backendSerial) const { return backendSerial == dataOwner_ ? data_.get() : nullptr; }
  void SetData(uint64_t backendSerial, std::unique_ptr<ClipData> data);

 private:
  std::string name_;
  std::filesystem::path file_;
  double length_;
  int frequency_, channels_;
  bool streamed_;
  uint64_t dataOwner_ = 0;
  std::unique_ptr<ClipData> data_;
};

}  // namespace engine
