/*
 * Lets tests capture log output, put exact bytes on disk and read them back, and look for files by
 * part of their name. LogCapture registers itself as a log listener for as long as it lives, so it
 * must be created before the action whose messages are wanted.
 */
#pragma once
// Small helpers shared by the storage and platform tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace storage_test {

using ::TempFolder;

// Every log line written while it lives.
class LogCapture {
 public:
  LogCapture()
      : id_(engine::Log::AddListener(
            [this](engine::LogLevel level, const std::string& line) { lines_.emplace_back(level, line); })) {}
  // The registered listener holds this object's address, so a copy would receive no lines and
  // would remove the original's listener when destroyed.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { engine::Log::RemoveListener(id_); }

  std::vector<std::string> At(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, line] : lines_) {
      if (l == level) out.push_back(line);
    }
    return out;
  }
  void Clear() { lines_.clear(); }
  // The level must match exactly: a Warning is not found when asking for Error, nor the other way
  // round.
  bool Contains(engine::LogLevel level, const std::string& part) const {
    for (const auto& [l, line] : lines_) {
      if (l == level && line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  // Must stay declared before `id_`: members are built in this order, and the listener registered
  // while building `id_` appends here.
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  int id_;
};

// Replaces what the file held. Binary mode keeps line ends and zero bytes as given; the folder
// must already exist.
inline void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A missing file reads as an empty string, just like an empty one, so check existence separately
// where that matters.
inline std::string ReadRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names in `folder` (not below) whose file name contains `part`.
inline std::vector<std::string> NamesContaining(const std::filesystem::path& folder, const std::string& part) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a missing or unreadable folder gives an empty list and no exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(part) != std::string::npos) out.push_back(name);
  }
  return out;
}

}  // namespace storage_test
