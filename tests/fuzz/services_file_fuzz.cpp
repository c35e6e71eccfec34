// Any bytes as services.json: a document or damage, never a crash; every number any service reads
// lands in its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/ServiceSettings.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nlohmann::json document = services::ServiceSettings::ParseDocument(bytes);
  if (document.is_discarded()) return 0;
  if (!document.is_object()) std::abort();
  const services::ServiceSettings settings(std::move(document));
  for (const char* section : {"mediation", "mobileads", "remoteconfig", "consent", "analytics"}) {
    for (const char* key : {"fillRate", "interstitialSeconds", "loadLatency", "failingFetches", "values"}) {
      const double n = settings.Number(section, key, 0.5, -1, 3600);
      if (!(n >= -1 && n <= 3600)) std::abort();
      // What a service does with it next: a cast that must not overflow.
      (void)static_cast<int>(n);
      (void)settings.Flag(section, key, false);
      (void)settings.Text(section, key, "");
    }
    (void)settings.Section(section).dump();
  }
  return 0;
}
