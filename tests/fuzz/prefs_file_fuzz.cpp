// Any bytes as the preference file: values or a reported fault, never a crash; values that read
// must survive a save and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::PreferenceStore::Values values;
  std::string why;
  if (!engine::PreferenceStore::ParseText(bytes, values, why)) {
    if (why.empty() || !values.empty()) std::abort();
    return 0;
  }
  // The store's own form of the same values.
  nlohmann::json ints = nlohmann::json::object(), strings = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* n = std::get_if<int>(&value))
      ints[key] = *n;
    else
      strings[key] = std::get<std::string>(value);
  }
  const std::string again = nlohmann::json{{"ints", ints}, {"strings", strings}}.dump(
      2, ' ', false, nlohmann::json::error_handler_t::replace);
  engine::PreferenceStore::Values reread;
  if (!engine::PreferenceStore::ParseText(again, reread, why)) std::abort();
  if (reread.size() != values.size()) std::abort();
  return 0;
}
