// The data files damaged at many places: cut at many lengths and with single bits flipped. Each
// load must give what the reader makes of the bytes when they still read, else the previous copy
// (poses and unlocks included) with the damaged file kept aside, else a clean start.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/data/DollDataFiles.h"
#include "support/game/DataSupport.h"

namespace {

using data_test::Item;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using storage_test::TempFolder;
using storage_test::WriteRaw;
using T = Configs::ITEM_TYPE;
namespace fs = std::filesystem;

struct Damaged {
  std::string name;
  std::string bytes;
};

// Every cut in the first 64 bytes (where the structure opens), then about a hundred spread over
// the rest; and 150 single-bit flips anywhere.
std::vector<Damaged> DamagesOf(const std::string& good) {
  std::vector<Damaged> out;
  const size_t stride = std::max<size_t>(1, good.size() / 100);
  for (size_t n = 0; n < good.size(); n += n < 64 ? 1 : stride)
    out.push_back({"cut at " + std::to_string(n), good.substr(0, n)});
  std::mt19937 rng(23);
  for (int i = 0; i < 150; ++i) {
    const size_t at = rng() % good.size();
    const int bit = static_cast<int>(rng() % 8);
    std::string flipped = good;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
    out.push_back({"bit " + std::to_string(bit) + " at " + std::to_string(at), flipped});
  }
  return out;
}

CurrentData PlayerRecord(int posesUnlocked) {
  CurrentData d;
  d.CurrentRewardData.HairData = {Item(T::HAIR, "hair07")};
  d.CurrentDailyRewardData.DressTopData = {Item(T::DRESS, "dress02")};
  d.ListCurrentPoseData = {PoseData{posesUnlocked >= 1, posesUnlocked >= 2}, PoseData{1, 0}};
  d.ListCurrentDollData = {{"0101010001000100010000000100", 0}, {"0205040305000000030000000300", 1}};
  return d;
}

RewardData RewardRecord(bool withTop) {
  RewardData r;
  r.DefaultRewardData.HairData = {Item(T::HAIR, "hair07")};
  if (withTop) r.DefaultRewardData.DressTopData = {Item(T::TOP, "top03")};
  return r;
}

// One file kind: how to save and load it and how its reader sees raw bytes.
template <typename Record>
struct Kind {
  std::function<bool(DollDataFiles&, const Record&)> save;
  std::function<DollDataFiles::Load(DollDataFiles&, Record&)> load;
  std::function<bool(const std::string&, Record&)> read;
};

template <typename Record>
void CheckDamageTable(const Kind<Record>& kind, const Record& older, const Record& newer, const char* fileName) {
  TempFolder dir;
  DollDataFiles files(dir.path());
  fs::create_directories(dir / "Data");
  const fs::path file = dir.path() / "Data" / fileName;
  const fs::path prev = file.string() + ".prev";
  ASSERT_TRUE(kind.save(files, older));
  ASSERT_TRUE(kind.save(files, newer));
  const std::string good = ReadRaw(file), prevGood = ReadRaw(prev);

  for (const bool prevDamagedToo : {false, true}) {
    for (const Damaged& d : DamagesOf(good)) {
      SCOPED_TRACE(d.name + (prevDamagedToo ? ", previous copy too" : ""));
      for (const auto& name : NamesContaining(dir / "Data", ".corrupt-")) fs::remove(dir / "Data" / name);
      WriteRaw(file, d.bytes);
      WriteRaw(prev, prevDamagedToo ? d.bytes : prevGood);

      Record expected{}, loaded{};
      const bool stillReads = kind.read(d.bytes, expected);
      const DollDataFiles::Load result = kind.load(files, loaded);
      const size_t asideCount = NamesContaining(dir / "Data", ".corrupt-").size();
      if (stillReads) {
        ASSERT_EQ(result, DollDataFiles::Load::Loaded);
        EXPECT_TRUE(loaded == expected);
        EXPECT_EQ(asideCount, 0u);
      } else if (!prevDamagedToo) {
        ASSERT_EQ(result, DollDataFiles::Load::FromPrevious);
        EXPECT_TRUE(loaded == older);
        EXPECT_EQ(asideCount, 1u);
        EXPECT_EQ(ReadRaw(file), prevGood);  // the next start finds a good file
      } else {
        ASSERT_EQ(result, DollDataFiles::Load::Damaged);
        EXPECT_EQ(asideCount, 2u);
      }
      EXPECT_TRUE(NamesContaining(dir / "Data", ".tmp-").empty());
    }
  }
}

TEST(DataDamageTable, PlayerFileCutOrFlippedRecoversThroughThePreviousCopy) {
  const Kind<CurrentData> kind{[](DollDataFiles& f, const CurrentData& d) { return f.SavePlayer(d); },
                               [](DollDataFiles& f, CurrentData& d) {
                                 bool daily = false;
                                 return f.LoadPlayer(d, daily);
                               },
                               [](const std::string& bytes, CurrentData& d) {
                                 std::string error;
                                 return DataJson::ReadCurrentData(bytes, d, error);
                               }};
  // The older copy already has the first pose unlocked: that must come back.
  CheckDamageTable(kind, PlayerRecord(1), PlayerRecord(2), "DollData.json");
}

TEST(DataDamageTable, RewardFileCutOrFlippedRecoversThroughThePreviousCopy) {
  const Kind<RewardData> kind{[](DollDataFiles& f, const RewardData& d) { return f.SaveReward(d); },
                              [](DollDataFiles& f, RewardData& d) { return f.LoadReward(d); },
                              [](const std::string& bytes, RewardData& d) {
                                std::string error;
                                return DataJson::ReadRewardData(bytes, d, error);
                              }};
  CheckDamageTable(kind, RewardRecord(true), RewardRecord(false), "ReWardData.json");
}

}  // namespace
