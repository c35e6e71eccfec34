// Any bytes as the reward file (and as the designers' file, which shares its catalogue reader):
// a record or a reported fault, and a reward record that reads back saves and reads unchanged.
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
  RewardData reward;
  if (DataJson::ReadRewardData(bytes, reward, error)) {
    RewardData again;
    if (!DataJson::ReadRewardData(DataJson::Dump(DataJson::ToJson(reward)), again, error) || !(again == reward)) {
      std::abort();
    }
  } else if (error.empty() || !(reward == RewardData{})) {
    std::abort();
  }
  DefaultData designer;
  DataJson::ReadDefaultData(bytes, designer, error);
  return 0;
}
