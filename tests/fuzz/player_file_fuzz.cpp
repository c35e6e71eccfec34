// Any bytes as the player's file: a record or a reported fault, never a crash, and a record that
// reads back must save and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/DataJson.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  CurrentData player;
  bool hadDaily = false;
  if (!DataJson::ReadCurrentData(bytes, player, error, &hadDaily)) {
    if (error.empty() || !(player == CurrentData{}) || hadDaily) std::abort();
    return 0;
  }
  CurrentData again;
  bool againDaily = false;
  if (!DataJson::ReadCurrentData(DataJson::Dump(DataJson::ToJson(player)), again, error, &againDaily)) std::abort();
  // A saved record always carries the daily-reward catalogue.
  if (!(again == player) || !againDaily) std::abort();
  return 0;
}
