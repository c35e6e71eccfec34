#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::filesystem::path path;
  int fd = -1;
  std::uintmax_t size = 0;
  std::uintmax_t rotateBytes = Log::kRotateBytes;
  long lost = 0;  // lines the file did not take (disk full, size limit), told once it takes them again
  LogLevel stderrLevel = LogLevel::Info;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
};

// Never destroyed: statics log from their destructors at exit.
LogState& State() {
  static auto* state = new LogState();
  return *state;
}

std::string Stamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

namespace {

// Without O_NONBLOCK a FIFO in place of the log would hang the start; anything but a regular file
// is refused.
int OpenLogFile(const std::filesystem::path& path, std::uintmax_t& size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uintmax_t>(st.st_size);
  return fd;
}

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The current file becomes "<log>.1" (the one before is dropped), so the log never takes more
// than twice the rotation size.
void Rotate(LogState& s) {
  ::close(s.fd);
  s.fd = -1;
  std::error_code ec;
  std::filesystem::rename(s.path, s.path.string() + ".1", ec);
  s.fd = OpenLogFile(s.path, s.size);
}

// Each line is tried on its own: a full disk or a size limit loses lines, never the log.
void WriteToFile(LogState& s, const std::string& text) {
  if (s.fd < 0) return;
  if (s.size > 0 && s.size + text.size() > s.rotateBytes) {
    Rotate(s);
    if (s.fd < 0) return;
  }
  if (s.lost > 0) {
    const std::string note =
        Stamp() + " [warning] " + std::to_string(s.lost) + " log line(s) lost: the file could not be written\n";
    if (!WriteAll(s.fd, note)) {
      ++s.lost;
      return;
    }
    s.size += note.size();
    s.lost = 0;
  }
  if (WriteAll(s.fd, text)) {
    s.size += text.size();
  } else {
    ++s.lost;
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  auto& s = State();
  std::map<int, Listener> listeners;
  {
    std::lock_guard lock(s.mutex);  // workers (service stand-ins, audio) may log too
    if (level >= s.stderrLevel) {
      std::cerr << "[" << LogLevelName(level) << "] " << line << "\n";
      std::cerr.clear();  // a closed or full stderr must not silence it for the rest of the run
    }
    if (s.fd >= 0) {
      std::string text = Stamp() + " [" + LogLevelName(level) + "] ";
      text.append(line);
      text += '\n';
      WriteToFile(s, text);
    }
    listeners = s.listeners;
  }
  std::string text(line);
  for (auto& [id, listener] : listeners) {
    if (listener) listener(level, text);
  }
}

void Log::OpenFile(const std::filesystem::path& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.lost = 0;
  s.path = path;
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  s.fd = OpenLogFile(path, s.size);
  if (s.fd < 0) std::cerr << "[warning] cannot open log file " << path << " (not a regular file, or no access)\n";
}

void Log::SetRotateBytes(std::uintmax_t bytes) {
  std::lock_guard lock(State().mutex);
  State().rotateBytes = bytes;
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

}  // namespace engine
