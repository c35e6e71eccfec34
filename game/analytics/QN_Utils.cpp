/*
 * Writes messages to the engine log under the shared prefix and converts text and doubles to bool
 * and int.
 */
#include "game/analytics/QN_Utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace QuorinSDK {

void QN_Utils::Log(const std::string& message, LogType type) {
  switch (type) {
    case LogType::Warning:
      engine::Log::Warning(kLogPrefix, message);
      break;
    case LogType::Log:
      engine::Log::Info(kLogPrefix, message);
      break;
    default:
      engine::Log::Error(kLogPrefix, message);
      break;
  }
}

void QN_Utils::LogDebug(const std::string& message) { engine::Log::Debug(kLogPrefix, message); }

bool QN_Utils::StringToBool(const std::string& text) {
  std::string lower = text;
  // tolower is undefined for negative values other than EOF, so each character arrives as unsigned
  // char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true";
}

int QN_Utils::TruncateToInt(double value) {
  // Every ordered comparison with NaN is false, so without this test it would get past both limits
  // and reach the cast.
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

}  // namespace QuorinSDK
