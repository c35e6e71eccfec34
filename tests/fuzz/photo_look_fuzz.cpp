// Any bytes as a photo file, and as the look's text: reading never fails loudly, a look that is
// read writes back to the same text, and a look added to the bytes is the one read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/photos/PhotoLook.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto& look : {PhotoLook::FromPicture(bytes), PhotoLook::FromText(bytes)}) {
    if (!look) continue;
    if (PhotoLook::FromText(look->ToText()) != look) std::abort();
    const std::string carried = look->AddTo(bytes);
    if (!carried.empty() && PhotoLook::FromPicture(carried) != look) std::abort();
  }
  return 0;
}
