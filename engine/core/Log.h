#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Information and above go to stderr; every level, debug included, goes to the log file once one
// is opened (the data folder's "Logs/pomelle.log"). Tests can listen to every line.
class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Write(LogLevel level, std::string_view line);

  template <typename... Args>
  static void Debug(const Args&... args) {
    Write(LogLevel::Debug, Concat(args...));
  }
  template <typename... Args>
  static void Info(const Args&... args) {
    Write(LogLevel::Info, Concat(args...));
  }
  template <typename... Args>
  static void Warning(const Args&... args) {
    Write(LogLevel::Warning, Concat(args...));
  }
  template <typename... Args>
  static void Error(const Args&... args) {
    Write(LogLevel::Error, Concat(args...));
  }

  // Opens (appends to) the log file; an empty path closes it. A line the file cannot take (disk
  // full, size limit) is lost alone: the next line is tried again, and the first that lands says
  // how many were lost. Past kRotateBytes the file moves to "<file>.1" and a new one starts.
  static void OpenFile(const std::filesystem::path& path);
  static constexpr std::uintmax_t kRotateBytes = 4u << 20;
  static void SetRotateBytes(std::uintmax_t bytes);  // for tests
  static void SetStderrLevel(LogLevel level);
  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  template <typename... Args>
  static std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
