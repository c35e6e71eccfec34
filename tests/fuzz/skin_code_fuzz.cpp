// Any bytes as a skin code: decoding never fails, keeps one entry per two characters and encodes
// back to a code that decodes the same. The first half of the input is also compared, as the
// worn outfit, against the second as the defaults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/SkinCode.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto links = SkinCode::Decode(bytes);
  if (links.size() != size / 2) std::abort();
  const std::string code = SkinCode::Encode(links);
  if (code.size() != 2 * links.size() || SkinCode::Decode(code) != links) std::abort();

  for (int step = -1; step < 16; ++step) {
    const std::string name = SkinCode::CurrentItemName(bytes, static_cast<Configs::PROGRESS_TYPE>(step));
    SkinCode::ItemNameToStep(name);
  }
  for (int slot = -1; slot <= SkinCode::kSlotCount; ++slot) {
    if (SkinCode::SlotValue(bytes, slot).size() != 2) std::abort();
  }
  SkinCode::ItemNameToStep(bytes);
  const int changed = SkinCode::LastChangedStep(bytes.substr(0, size / 2), bytes.substr(size / 2));
  if (changed < -1 || changed >= 12) std::abort();
  return 0;
}
