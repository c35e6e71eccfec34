#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

// A folder of the system's temp folder that no other test, in this process or a parallel one, uses.
inline std::filesystem::path UniqueTempDir(const std::string& stem) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  return dir;
}
