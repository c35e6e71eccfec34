/*
 * Appends lines to a file that is opened and closed again within each call, so nothing stays open
 * between appends. Before the first write, and again after a failed one, it reads the file's last
 * byte to see whether an earlier line was left unfinished. Parent folders are created on demand.
 */
#include "services/JsonLinesFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"

namespace services {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

bool JsonLinesFile::Append(const std::string& line) {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // "a+": every write lands at the end whatever the position, and the tail can still be read.
  File file(std::fopen(path_.string().c_str(), "a+b"));
  std::string bytes;
  if (file && !checkedTail_) {
    // An empty file makes this seek fail, so no newline is added. A tail of {"a":1 without its
    // newline makes `bytes` start with one.
    if (std::fseek(file.get(), -1, SEEK_END) == 0) {
      int last = std::fgetc(file.get());
      if (last != EOF && last != '\n') bytes.push_back('\n');
    }
    checkedTail_ = true;
  }
  bytes += line;
  bytes.push_back('\n');
  bool ok =
      file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
  if (!ok) {
    if (!failing_) engine::Log::Error("cannot append to ", path_.string(), ": ", std::strerror(errno));
    failing_ = true;
    checkedTail_ = false;  // the tail may now be torn
    return false;
  }
  failing_ = false;
  engine::Browser::RequestFileSync();
  return true;
}

}  // namespace services
