/*
 * Writes small silent WAV files for audio tests, building the header field by field and then the
 * samples, with an optional false data size to imitate a damaged header.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace audio_test {

// A PCM WAV of silence; `dataSizeField` overrides the size written in the header.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050, int channels = 1,
                     int bits = 16, int64_t dataSizeField = -1) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  // Rounds to whole sample frames before multiplying, so the data never ends inside a frame. One
  // second at the default settings is 22050 frames of 2 bytes, or 44100 bytes.
  uint32_t bytes = static_cast<uint32_t>(seconds * rate + 0.5) * blockAlign;
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVE", 4);
  out.write("LIST", 4);
  u32(4);
  out.write("INFO", 4);  // a chunk readers must step over
  out.write("fmt ", 4);
  u32(16);
  // Format tag 1 means uncompressed PCM.
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * blockAlign);
  u16(static_cast<uint16_t>(blockAlign));
  u16(static_cast<uint16_t>(bits));
  out.write("data", 4);
  // Zero counts as an override; only a negative value means the real size. The silence written
  // below keeps its true length either way.
  u32(dataSizeField >= 0 ? static_cast<uint32_t>(dataSizeField) : bytes);
  std::string zeros(bytes, '\0');
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

}  // namespace audio_test
