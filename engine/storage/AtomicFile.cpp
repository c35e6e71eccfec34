#include "engine/storage/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/WallClock.h"

#if defined(__unix__) || defined(__APPLE__)
#define POMELLE_POSIX_FILES 1
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <process.h>

#include <fstream>
#include <iterator>
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

std::atomic<unsigned> g_tempCounter{0};

long ProcessId() {
#ifdef POMELLE_POSIX_FILES
  return static_cast<long>(::getpid());
#else
  return static_cast<long>(::_getpid());
#endif
}

fs::path TempPathFor(const fs::path& path) {
  return fs::path(path.string() + ".tmp-" + std::to_string(ProcessId()) + "-" + std::to_string(++g_tempCounter));
}

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// The pid in "<file>.tmp-<pid>-<n>", or none when the name is not one of our temporaries.
std::optional<long> TempOwner(const std::string& name) {
  const std::string marker = ".tmp-";
  const size_t at = name.rfind(marker);
  if (at == std::string::npos || at == 0) return std::nullopt;
  const std::string rest = name.substr(at + marker.size());
  const size_t dash = rest.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return std::nullopt;
  }
  try {
    return std::stol(rest.substr(0, dash));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

struct Failure {
  std::string step;
  std::string reason;
};

#ifdef POMELLE_POSIX_FILES

int RealOpen(const char* path, int flags, int mode) { return ::open(path, flags, static_cast<mode_t>(mode)); }
std::ptrdiff_t RealWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int RealFsync(int fd) { return ::fsync(fd); }
int RealRename(const char* from, const char* to) { return ::rename(from, to); }
int RealLink(const char* from, const char* to) { return ::link(from, to); }

const AtomicFile::FileOps kRealOps{RealOpen, RealWrite, RealFsync, RealRename, RealLink};
// Read once per call: a test's override swaps the whole table at once.
std::atomic<const AtomicFile::FileOps*> g_ops{&kRealOps};
const AtomicFile::FileOps& Ops() { return *g_ops.load(std::memory_order_acquire); }

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // close() can report a delayed write error (NFS, quota), so it is checked on the write path.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::optional<Failure> WriteAndSync(const fs::path& temp, std::string_view bytes) {
  // The name is unique within this process; a file already under it was left by a dead process
  // that had the same pid, so truncating it is safe.
  const AtomicFile::FileOps& ops = Ops();
  FileHandle file(ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0) return Failure{"creating the temporary file", Reason(errno)};
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const std::ptrdiff_t n = ops.write(file.get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure{"writing the temporary file", Reason(errno)};
    }
    // A full device may take nothing without an error; trying again would never end.
    if (n == 0) return Failure{"writing the temporary file", "no bytes written"};
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (ops.fsync(file.get()) != 0) return Failure{"syncing the temporary file", Reason(errno)};
  if (int err = file.Close()) return Failure{"closing the temporary file", Reason(err)};
  return std::nullopt;
}

bool ReadAll(const fs::path& path, std::string& out, int& err) {
  out.clear();
  // Without O_NONBLOCK a FIFO put in place of a data file would hang here, deaf to SIGTERM; a
  // device or a folder is refused as well: only regular files hold our data.
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (file.get() < 0 || ::fstat(file.get(), &st) != 0) {
    err = errno;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    err = EINVAL;
    return false;
  }
  ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      out.clear();
      return false;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
}

// Points "<file>.prev" at the current file's bytes. A hard link keeps the old inode alive once the
// new file is renamed over it; the link goes through a temporary name so .prev is never missing.
std::optional<Failure> KeepPrevious(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;  // first write: nothing to keep
    return Failure{"looking at the old file", Reason(errno)};
  }
  if (!S_ISREG(st.st_mode)) return Failure{"looking at the old file", "not a regular file"};

  const fs::path prev = path.string() + ".prev";
  // An earlier run killed between the two renames leaves .prev linked to the file already; renaming
  // a second link onto it would succeed without doing anything and leave the temporary behind.
  struct stat prevSt {};
  if (::stat(prev.c_str(), &prevSt) == 0 && prevSt.st_dev == st.st_dev && prevSt.st_ino == st.st_ino) {
    return std::nullopt;
  }
  const fs::path prevTemp = TempPathFor(prev);
  const AtomicFile::FileOps& ops = Ops();
  int linked = ops.link(path.c_str(), prevTemp.c_str());
  if (linked != 0 && errno == EEXIST) {  // stale, as above
    ::unlink(prevTemp.c_str());
    linked = ops.link(path.c_str(), prevTemp.c_str());
  }
  if (linked != 0) {
    const int err = errno;
    // Card file systems and some phone storage have no hard links: copy the bytes instead.
    if (err != EPERM && err != EXDEV && err != EOPNOTSUPP && err != EMLINK && err != ENOSYS) {
      return Failure{"keeping the previous copy", Reason(err)};
    }
    std::string old;
    int readErr = 0;
    if (!ReadAll(path, old, readErr)) return Failure{"reading the old file", Reason(readErr)};
    if (auto failure = WriteAndSync(prevTemp, old)) {
      ::unlink(prevTemp.c_str());
      return Failure{"copying the previous file", failure->reason};
    }
  }
  if (ops.rename(prevTemp.c_str(), prev.c_str()) != 0) {
    const int err = errno;
    ::unlink(prevTemp.c_str());
    return Failure{"keeping the previous copy", Reason(err)};
  }
  return std::nullopt;
}

std::optional<Failure> Replace(const fs::path& temp, const fs::path& path) {
  if (Ops().rename(temp.c_str(), path.c_str()) != 0) return Failure{"renaming the temporary file", Reason(errno)};
  return std::nullopt;
}

// After the rename the new bytes are visible; syncing the folder makes the rename itself durable.
int SyncFolder(const fs::path& folder) {
  const AtomicFile::FileOps& ops = Ops();
  FileHandle dir(ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (dir.get() < 0) return errno;
  if (ops.fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

void RemoveQuietly(const fs::path& path) { ::unlink(path.c_str()); }

#else  // Portable fallback: same steps without the syncs the standard library cannot express.

std::optional<Failure> WriteAndSync(const fs::path& temp, std::string_view bytes) {
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return Failure{"creating the temporary file", "cannot open"};
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) return Failure{"writing the temporary file", "write failed"};
  return std::nullopt;
}

bool ReadAll(const fs::path& path, std::string& out, int& err) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) {
    err = ENOENT;
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    err = EIO;
    out.clear();
    return false;
  }
  return true;
}

std::optional<Failure> KeepPrevious(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  if (!fs::is_regular_file(path, ec)) return Failure{"looking at the old file", "not a regular file"};
  const fs::path prev = path.string() + ".prev";
  const fs::path prevTemp = TempPathFor(prev);
  fs::copy_file(path, prevTemp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(prevTemp, prev, ec);
  if (ec) {
    fs::remove(prevTemp, ec);
    return Failure{"keeping the previous copy", ec.message()};
  }
  return std::nullopt;
}

std::optional<Failure> Replace(const fs::path& temp, const fs::path& path) {
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) return Failure{"renaming the temporary file", ec.message()};
  return std::nullopt;
}

int SyncFolder(const fs::path&) { return 0; }

// The portable branch makes no such calls; the table only keeps the test hook compiling.
const AtomicFile::FileOps kRealOps{};
std::atomic<const AtomicFile::FileOps*> g_ops{&kRealOps};

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

#endif

}  // namespace

WriteResult AtomicFile::Write(const fs::path& path, std::string_view bytes, bool logFailure) {
  const fs::path temp = TempPathFor(path);
  std::optional<Failure> failure = WriteAndSync(temp, bytes);
  if (!failure) failure = KeepPrevious(path);
  if (!failure) failure = Replace(temp, path);
  if (failure) {
    RemoveQuietly(temp);
    WriteResult result{false, "cannot save " + path.string() + " (" + failure->step + "): " + failure->reason};
    if (logFailure) Log::Error(result.error);
    return result;
  }
  // The new bytes are already in place, so this is not a failed save, only a less durable one.
  if (int err = SyncFolder(FolderOf(path))) {
    Log::Warning("saved ", path.string(), " but could not sync its folder: ", Reason(err));
  }
  Browser::RequestFileSync();
  return {true, {}};
}

bool AtomicFile::Read(const fs::path& path, std::string& out) {
  int err = 0;
  return ReadAll(path, out, err);
}

const AtomicFile::FileOps& AtomicFile::RealFileOps() { return kRealOps; }

AtomicFile::ScopedFaults::ScopedFaults(const FileOps& ops) : ops_(ops), saved_(g_ops.load()) {
  const FileOps& real = RealFileOps();
  if (!ops_.open) ops_.open = real.open;
  if (!ops_.write) ops_.write = real.write;
  if (!ops_.fsync) ops_.fsync = real.fsync;
  if (!ops_.rename) ops_.rename = real.rename;
  if (!ops_.link) ops_.link = real.link;
  g_ops.store(&ops_, std::memory_order_release);
}

AtomicFile::ScopedFaults::~ScopedFaults() { g_ops.store(saved_, std::memory_order_release); }

bool AtomicFile::IsTempName(const std::string& fileName) { return TempOwner(fileName).has_value(); }

int AtomicFile::RemoveStaleTemps(const fs::path& folder) {
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return 0;  // no folder yet: nothing can be stale
  const long self = ProcessId();
  int removed = 0;
  for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *it;
    if (!entry.is_regular_file(ec)) continue;
    const std::optional<long> owner = TempOwner(entry.path().filename().string());
    if (!owner || *owner == self) continue;  // our own may be a write in progress on another thread
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  if (removed > 0) Log::Info("removed ", removed, " stale temporary file(s) under ", folder.string());
  return removed;
}

fs::path AtomicFile::MoveAside(const fs::path& path, std::string_view reason) {
  return KeepAside(path, "corrupt", reason);
}

fs::path AtomicFile::KeepAside(const fs::path& path, std::string_view label, std::string_view reason) {
  const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
  std::tm utc{};
#ifdef POMELLE_POSIX_FILES
  gmtime_r(&now, &utc);
#else
  gmtime_s(&utc, &now);
#endif
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  const std::string base = path.string() + "." + std::string(label) + "-" + stamp;

  // Two damaged files within one second must not overwrite each other's evidence.
  std::error_code ec;
  fs::path target = base;
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    Log::Warning("file ", path.string(), " (", reason, ") could not be moved aside: ", ec.message());
    return {};
  }
  Log::Warning("moved file ", path.string(), " aside to ", target.filename().string(), ": ", reason);
  return target;
}

}  // namespace engine
