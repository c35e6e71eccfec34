#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct WriteResult {
  bool ok = false;
  std::string error;  // "<what failed> <path>: <reason>", empty on success
};

// The one way the game writes its own files. A write either replaces the whole file or leaves the
// old bytes untouched, and the previous good copy stays beside it as "<file>.prev", so a kill, a
// full disk or a power cut never leaves a half-written file behind.
class AtomicFile {
 public:
  // Writes `bytes` to a temporary in the same folder, syncs it, keeps the current file as
  // "<file>.prev" (a hard link, so its bytes are never rewritten), renames the temporary over the
  // file and syncs the folder. On failure the temporary is removed, the file is left as it was and,
  // when `logFailure` is set, exactly one error line names the path and the reason.
  static WriteResult Write(const std::filesystem::path& path, std::string_view bytes, bool logFailure = true);

  // Whole file into `out`. False when it is missing or cannot be read; `out` is then cleared.
  static bool Read(const std::filesystem::path& path, std::string& out);

  // Removes temporaries ("<file>.tmp-<pid>-<n>") left by an earlier run that was killed mid-write,
  // in `folder` and below. Temporaries of this process are kept. Returns how many were removed.
  static int RemoveStaleTemps(const std::filesystem::path& folder);

  // Renames a damaged file to "<file>.corrupt-<UTC yyyyMMdd-HHmmss>" so a tester can still look at
  // it, with one warning line. Returns the new path, or an empty path when the rename failed.
  static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view reason);
  // The same with another label: "<file>.<label>-<UTC yyyyMMdd-HHmmss>", for a file set aside
  // although not damaged.
  static std::filesystem::path KeepAside(const std::filesystem::path& path, std::string_view label,
                                         std::string_view reason);

  static bool IsTempName(const std::string& fileName);

  // The system calls a write goes through, with POSIX meaning: -1 (or a short count) and errno.
  // Tests swap them for ones that fail (a full disk, a short write, a failed sync or rename);
  // the game never does. Only the POSIX branch uses them.
  struct FileOps {
    int (*open)(const char* path, int flags, int mode);
    std::ptrdiff_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
  };
  static const FileOps& RealFileOps();

  // Writes in its lifetime use `ops`; an empty entry keeps the real call. Not for use while
  // another thread writes.
  class ScopedFaults {
   public:
    explicit ScopedFaults(const FileOps& ops);
    ScopedFaults(const ScopedFaults&) = delete;
    ScopedFaults& operator=(const ScopedFaults&) = delete;
    ~ScopedFaults();

   private:
    FileOps ops_;
    const FileOps* saved_;
  };
};

}  // namespace engine
