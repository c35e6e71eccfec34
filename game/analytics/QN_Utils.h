#pragma once
#include <string>
#include <string_view>

namespace QuorinSDK {

enum class LogType { Error, Assert, Warning, Log, Exception };

// Small helpers of the SDK layer. Its log lines carry one prefix so they can be picked out.
class QN_Utils {
 public:
  static constexpr std::string_view kLogPrefix = "====> Quorin SDK: ";

  // Warning as a warning, Log as an information line, every other type as an error.
  static void Log(const std::string& message, LogType type = LogType::Log);
  static void LogDebug(const std::string& message);

  static bool IntToBool(int value) { return value == 1; }
  static int BoolToInt(bool value) { return value ? 1 : 0; }
  // True exactly when the lower-cased text is "true".
  static bool StringToBool(const std::string& text);
  // Truncates toward zero; out of range saturates and NaN gives 0, where a plain cast is undefined.
  static int TruncateToInt(double value);
  static const char* BoolText(bool value) { return value ? "true" : "false"; }
};

}  // namespace QuorinSDK
