// Any bytes as the activated remote-config file: values or damage, never a crash, and every value
// converts without overflow as the game stores it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/remoteconfig/LocalRemoteConfig.h"
#include "services/remoteconfig/RemoteValue.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto activated = services::LocalRemoteConfig::ParseActivated(bytes);
  if (!activated) return 0;
  if (!activated->values.is_object() || activated->fetchTimeMs < 0) std::abort();
  // The clock conversion the next launch makes.
  (void)std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::milliseconds(activated->fetchTimeMs));
  for (const auto& [key, value] : activated->values.items()) {
    const services::RemoteValue v(value, services::ValueSource::Remote);
    const double d = v.AsDouble();
    // Stored as an int the way the game does: truncated and kept in range.
    if (!std::isnan(d)) {
      const double t = std::trunc(std::clamp(d, -2147483648.0, 2147483647.0));
      (void)static_cast<int>(t);
    }
    (void)v.AsBool();
    (void)v.AsString();
  }
  return 0;
}
