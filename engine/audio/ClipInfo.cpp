/*
 * Works out a sound file's length, rate and channel count from its container data, without
 * decoding audio. Read looks at the first four bytes, rewinds, and hands the stream to the WAV or
 * Ogg reader. The WAV reader walks chunks until it reaches the samples; the Ogg reader takes the
 * rate from the start of the file and the sample count from its end. Malformed input gives nullopt
 * rather than a partial result.
 */
#include "engine/audio/ClipInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// The top byte is widened first because shifting a value of 128 or more left by 24 does not fit a
// signed int.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int64_t Le64(const unsigned char* p) {
  uint64_t v = 0;
  // Starts from the last byte, the most significant in little-endian order.
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int64_t>(v);
}

std::optional<ClipFormat> ReadWav(std::ifstream& in) {
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12)) return std::nullopt;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return std::nullopt;
  ClipFormat format;
  uint32_t byteRate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      // The fields used here lie in the first 16 bytes; a shorter chunk is rejected.
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      format.channels = Le16(fmt + 2);
      format.frequency = static_cast<int>(Le32(fmt + 4));
      byteRate = Le32(fmt + 8);
      // Skips any extension plus the pad byte that keeps chunks even: size 18 skips 2 bytes, size
      // 17 skips 1 + 1.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // No byte rate means the format chunk has not come yet or holds zero, and the division below
      // needs it.
      if (byteRate == 0) return std::nullopt;
      // A writer that streamed the file may leave the size open; the file's end bounds it.
      auto here = in.tellg();
      in.seekg(0, std::ios::end);
      uint64_t available = static_cast<uint64_t>(in.tellg() - here);
      uint64_t bytes = std::min<uint64_t>(size, available);
      // For example, 88200 bytes at 176400 bytes per second last 0.5 seconds.
      format.lengthSeconds = static_cast<double>(bytes) / byteRate;
      return format;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

// Ogg pages carry the granule position (samples so far) of the last packet they end; the last
// page's granule over the rate from the identification header is the length.
std::optional<ClipFormat> ReadOgg(std::ifstream& in) {
  std::vector<unsigned char> head(4096);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // A file under 4096 bytes gives a short read, so the buffer is cut to what arrived.
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.size() < 58 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
  size_t segments = head[26];
  // A page header is 27 bytes plus one length byte per segment; with one segment the first packet
  // starts at 28.
  size_t packet = 27 + segments;
  if (packet + 16 > head.size() || head[packet] != 1 || std::memcmp(&head[packet + 1], "vorbis", 6) != 0)
    return std::nullopt;
  ClipFormat format;
  format.channels = head[packet + 11];
  format.frequency = static_cast<int>(Le32(&head[packet + 12]));
  if (format.frequency <= 0) return std::nullopt;

  // A short file left the stream in a failed state, and seeking would fail until it is cleared.
  in.clear();
  in.seekg(0, std::ios::end);
  auto end = static_cast<int64_t>(in.tellg());
  // An Ogg page is at most 65307 bytes, so this tail is long enough to hold the whole last page.
  int64_t tailSize = std::min<int64_t>(end, 65536);
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  in.seekg(end - tailSize);
  if (!in.read(reinterpret_cast<char*>(tail.data()), tailSize)) return std::nullopt;
  // Searches backwards so the last page is met first, starting where a 27-byte header still fits.
  for (int64_t i = tailSize - 27; i >= 0; --i) {
    const unsigned char* p = &tail[static_cast<size_t>(i)];
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) continue;
    int64_t granule = Le64(p + 6);
    if (granule < 0) continue;  // a page that ends no packet
    // A granule of 441000 at 44100 Hz gives 10 seconds.
    format.lengthSeconds = static_cast<double>(granule) / format.frequency;
    return format;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ClipFormat> ClipInfo::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  char magic[4] = {};
  if (!in.read(magic, 4)) return std::nullopt;
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return ReadWav(in);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in);
  return std::nullopt;
}

}  // namespace engine
