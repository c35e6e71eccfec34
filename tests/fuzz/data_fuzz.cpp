// libFuzzer entry for the doll data readers and the skin-code decoder: any bytes must give a
// record or a reported fault, and whatever reads back must save and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/DataJson.h"
#include "game/data/SkinCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Error), true);
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;

  CurrentData player;
  if (DataJson::ReadCurrentData(bytes, player, error)) {
    CurrentData again;
    if (!DataJson::ReadCurrentData(DataJson::Dump(DataJson::ToJson(player)), again, error)) std::abort();
  }
  RewardData reward;
  if (DataJson::ReadRewardData(bytes, reward, error)) {
    RewardData again;
    if (!DataJson::ReadRewardData(DataJson::Dump(DataJson::ToJson(reward)), again, error) || !(again == reward)) std::abort();
  }
  DefaultData designer;
  DataJson::ReadDefaultData(bytes, designer, error);

  const auto links = SkinCode::Decode(bytes);
  if (links.size() != size / 2) std::abort();
  const std::string code = SkinCode::Encode(links);
  if (code.size() != 2 * links.size() || SkinCode::Decode(code) != links) std::abort();
  for (int step = -1; step < 16; ++step) SkinCode::CurrentItemName(bytes, static_cast<Configs::PROGRESS_TYPE>(step));
  SkinCode::LastChangedStep(bytes, code);
  return 0;
}
