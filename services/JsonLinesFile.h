#pragma once
#include <filesystem>
#include <string>

namespace services {

// An append-only log of one JSON document a line (the event files a tester reads). These are logs,
// not saves: each line goes out in one write at the end of the file and is flushed, so a kill can
// at worst cut the last line short; the next append first ends such a line, so a torn line never
// swallows the one after it. Used from one thread (the service worker).
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path);

  // `line` must hold no newline. A failure is logged once until an append succeeds again.
  bool Append(const std::string& line);

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool checkedTail_ = false;
  bool failing_ = false;
};

}  // namespace services
