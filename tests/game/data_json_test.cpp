/*
 * Checks how player, reward and designer records turn into JSON text and back. One path goes
 * through a tree, with ToJson and then Dump; the other, Write, makes the text straight from the
 * record and must match the first byte for byte. The readers take text and fill a record,
 * accepting missing members but reporting wrong types and broken bytes as damage through a false
 * result and an error text. Sample records, cut and flipped texts and a generated long player file
 * feed these checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "game/data/DataJson.h"
#include "support/StorageSupport.h"
#include "support/game/DataSupport.h"

namespace {

using data_test::SmallDesignerData;

// Fills only some of the lists, so the empty ones are exercised too. The pose value 2 shows that
// pose members travel as plain numbers, not as flags.
CurrentData SamplePlayer() {
  CurrentData c;
  c.CurrentRewardData.HairData = {{Configs::ITEM_TYPE::HAIR, "hair07"}};
  c.CurrentDailyRewardData.EarringData = {{Configs::ITEM_TYPE::EARRING, "earring02"}};
  c.ListCurrentPoseData = {{1, 0}, {0, 2}};
  c.ListCurrentDollData = {{"0101010001000100010000000100", 0}, {"05254217ne00ne00380704050603", 1}};
  return c;
}

// Returns the names in the order the object iterates them, so comparing the vectors checks the
// order as well as the set of members. The expected order is not alphabetical, so an object type
// that sorts its keys would fail.
std::vector<std::string> Keys(const DataJson::Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(DataJsonTest, MembersInFieldOrder) {
  const auto player = DataJson::ToJson(SamplePlayer());
  EXPECT_EQ(Keys(player), (std::vector<std::string>{"CurrentRewardData", "CurrentDailyRewardData",
                                                    "ListCurrentPoseData", "ListCurrentDollData"}));
  EXPECT_EQ(Keys(player["CurrentRewardData"]),
            (std::vector<std::string>{"EyesData", "MouthData", "HairData", "DressTopData", "BottomData", "CoatData",
                                      "SocksData", "ShoesData", "HandData", "HeadAccessoryData", "AccessoryData",
                                      "EarringData"}));
  EXPECT_EQ(Keys(player["CurrentRewardData"]["HairData"][0]), (std::vector<std::string>{"ItemType", "ItemName"}));
  // The item type is stored as the number of its enum value, which is 1 for HAIR.
  EXPECT_EQ(player["CurrentRewardData"]["HairData"][0]["ItemType"], 1);
  EXPECT_EQ(Keys(player["ListCurrentPoseData"][0]), (std::vector<std::string>{"Pose1Data", "Pose2Data"}));
  EXPECT_EQ(Keys(player["ListCurrentDollData"][0]), (std::vector<std::string>{"CurrentItemOnBody", "DefaultDollId"}));
  const auto designer = DataJson::ToJson(SmallDesignerData());
  EXPECT_EQ(Keys(designer), (std::vector<std::string>{"DataVersion", "DefaultRewardData", "DefaultDailyRewardData",
                                                      "ListDefaultPoseData", "ListDefaultDollData"}));
  EXPECT_EQ(Keys(designer["ListDefaultDollData"][0]),
            (std::vector<std::string>{"DefaultSkin", "DefaultCatalogueData"}));
  EXPECT_EQ(Keys(DataJson::ToJson(RewardData{})), (std::vector<std::string>{"DefaultRewardData"}));
  // Indented, and an empty list is an empty array.
  const std::string text = DataJson::Dump(player);
  EXPECT_NE(text.find("\n  \"CurrentDailyRewardData\""), std::string::npos);
  EXPECT_NE(text.find("\"EyesData\": []"), std::string::npos);
}

TEST(DataJsonTest, RoundTripsAndToleratesMissingMembers) {
  CurrentData back;
  std::string error;
  bool daily = false;
  ASSERT_TRUE(DataJson::ReadCurrentData(DataJson::Dump(DataJson::ToJson(SamplePlayer())), back, error, &daily))
      << error;
  EXPECT_EQ(back, SamplePlayer());
  // The flag tells whether the daily section came with an eyes list, not whether that list holds
  // anything: the sample's is empty and the flag is still true.
  EXPECT_TRUE(daily);
  DefaultData designer;
  ASSERT_TRUE(DataJson::ReadDefaultData(DataJson::Dump(DataJson::ToJson(SmallDesignerData())), designer, error));
  EXPECT_EQ(designer, SmallDesignerData());

  struct Case {
    const char* text;
    bool daily;
  } cases[] = {
      {"{}", false},
      {R"({"CurrentDailyRewardData": {}})", false},  // no eyes list: counts as missing
      {R"({"CurrentDailyRewardData": {"EyesData": []}, "Extra": [1, 2]})", true},
      {R"({"ListCurrentDollData": [{}], "ListCurrentPoseData": [{"Pose1Data": 1}], "CurrentRewardData": null})", false},
  };
  // The same record is read into again and again, so the checks after the loop see what the last
  // text alone left there.
  for (const auto& c : cases) {
    ASSERT_TRUE(DataJson::ReadCurrentData(c.text, back, error, &daily)) << c.text << ": " << error;
    EXPECT_EQ(daily, c.daily) << c.text;
  }
  // One entry, not three: reading replaces the old list instead of adding to it. The empty object
  // in the text gives an empty skin and id 0.
  EXPECT_EQ(back.ListCurrentDollData, (std::vector<CurrentDollData>{{"", 0}}));
  EXPECT_EQ(back.ListCurrentPoseData, (std::vector<PoseData>{{1, 0}}));
}

TEST(DataJsonTest, WrongTypesAreDamage) {
  // Near misses count as damage too: 1.5 is not cut to 1, "0" and true are not taken as numbers,
  // and 99999999999 does not fit a 32-bit int.
  const char* texts[] = {
      "",
      "[]",
      "42",
      R"({"ListCurrentDollData": {}})",
      R"({"ListCurrentDollData": [7]})",
      R"({"ListCurrentDollData": [{"CurrentItemOnBody": 5}]})",
      R"({"ListCurrentDollData": [{"DefaultDollId": "0"}]})",
      R"({"ListCurrentDollData": [{"DefaultDollId": 1.5}]})",
      R"({"ListCurrentDollData": [{"DefaultDollId": 99999999999}]})",
      R"({"ListCurrentPoseData": [{"Pose1Data": true}]})",
      R"({"CurrentRewardData": []})",
      R"({"CurrentRewardData": {"HairData": [{"ItemType": "1"}]}})",
      R"({"CurrentDailyRewardData": "x"})",
  };
  for (const char* text : texts) {
    // Starts out filled, so the comparison with an empty record below proves that a failed read
    // clears it.
    CurrentData out = SamplePlayer();
    std::string error;
    EXPECT_FALSE(DataJson::ReadCurrentData(text, out, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(out, CurrentData{}) << text;
  }
}

// Every prefix, a sweep of bit flips and deep nesting: each read either succeeds or reports
// damage, never throws or crashes.
TEST(DataJsonTest, DamagedBytesNeverCrashTheReaders) {
  const std::string good = DataJson::Dump(DataJson::ToJson(SamplePlayer()));
  std::vector<std::string> inputs;
  for (size_t n = 0; n < good.size(); n += 3) inputs.push_back(good.substr(0, n));
  // A fixed seed gives the same flips on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    std::string flipped = good;
    flipped[rng() % flipped.size()] ^= static_cast<char>(1 << (rng() % 8));
    inputs.push_back(flipped);
  }
  // Balanced brackets, so depth is the difficulty here; a reader that recursed once per level
  // could run out of stack.
  inputs.push_back(std::string(100000, '[') + std::string(100000, ']'));
  inputs.push_back("{\"a\":" + std::string(5000, '{'));
  inputs.push_back(std::string("{\"ListCurrentDollData\":[{\"CurrentItemOnBody\":\"\xff\xfe\"}]}"));
  int damaged = 0;
  for (const auto& bytes : inputs) {
    CurrentData c;
    RewardData r;
    DefaultData d;
    std::string error;
    const bool ok = DataJson::ReadCurrentData(bytes, c, error);
    if (!ok) ++damaged;
    DataJson::ReadRewardData(bytes, r, error);
    DataJson::ReadDefaultData(bytes, d, error);
    // Whatever a reader accepts must also be writable again, even when a flipped bit changed the
    // text inside it.
    if (ok) {
      EXPECT_NO_THROW(DataJson::Dump(DataJson::ToJson(c)));
    }
  }
  // With 900 bytes the loop makes 300 prefixes, and 300 is not greater than 900 / 3. The bracket
  // inputs, which are damage as well, lift the count above the bound.
  EXPECT_GT(damaged, static_cast<int>(good.size() / 3));  // every strict prefix is damage
  std::string error;
  CurrentData c;
  // A depth of 100 is already refused, and the message has to name the nesting as the cause.
  EXPECT_FALSE(DataJson::ReadCurrentData(std::string(100, '[') + std::string(100, ']'), c, error));
  EXPECT_NE(error.find("nested"), std::string::npos);
}

TEST(DataJsonTest, SplitMultiByteCharactersStillSave) {
  CurrentData c;
  // The length 1 keeps just the first byte of the character, and the "0" after it cannot complete
  // it.
  c.ListCurrentDollData = {{std::string("\xc3\xa9", 1) + "0", 0}};  // half of a two-byte character
  std::string text;
  ASSERT_NO_THROW(text = DataJson::Dump(DataJson::ToJson(c)));
  CurrentData back;
  std::string error;
  // Only the success of the read is checked; the skin text is not compared with the original.
  EXPECT_TRUE(DataJson::ReadCurrentData(text, back, error)) << error;
}

}  // namespace

namespace {

// A player far along: 1,000 dolls, their poses, and some locked items in every list.
CurrentData ThousandDollPlayer() {
  CurrentData c;
  // The seed is fixed, so every run compares the same player.
  std::mt19937 random(7);
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
    for (int k = 0; k < 3; ++k) {
      auto type = static_cast<Configs::ITEM_TYPE>(random() % 14);
      c.CurrentRewardData.ListAt(i).push_back({type, "item" + std::to_string(random() % 100)});
      // The daily lists get 0, 1 or 2 gifts in turn: list 3 gets none, list 4 one and list 5 two.
      // Empty and filled lists are both written that way.
      if (k < i % 3) c.CurrentDailyRewardData.ListAt(i).push_back({type, "gift" + std::to_string(k)});
    }
  }
  for (int i = 0; i < 1000; ++i) {
    c.ListCurrentPoseData.push_back({static_cast<int>(random() % 2), static_cast<int>(random() % 2)});
    std::string skin;
    // Each number runs from 10 to 99, so the 14 of them always give 28 characters.
    for (int k = 0; k < 14; ++k) skin += std::to_string(10 + random() % 90);
    // The cast comes before the subtraction, so a remainder of 0 becomes -1 instead of wrapping
    // around as unsigned. Ids run from -1 to 3.
    c.ListCurrentDollData.push_back({skin, static_cast<int>(random() % 5) - 1});
  }
  return c;
}

}  // namespace

// The saves write straight from the records; what lands on disk must stay the bytes the tree
// dump gave, on the shipped designer data, on a long player file and on texts that need care.
TEST(DataJsonWriter, WritesTheBytesOfTheTreeDump) {
  DefaultData designer;
  std::string error;
  ASSERT_TRUE(DataJson::ReadDefaultData(
      storage_test::ReadRaw(std::string(POMELLE_SOURCE_ASSETS) + "/Resources/DefaultData/DefaultDollData.json"),
      designer, error))
      << error;
  // Missing members are tolerated by the reader, so a file without dolls would also load; this
  // makes sure the comparison below covers real entries.
  ASSERT_FALSE(designer.ListDefaultDollData.empty());
  EXPECT_EQ(DataJson::Write(designer), DataJson::Dump(DataJson::ToJson(designer)));
  EXPECT_EQ(DataJson::Write(SmallDesignerData()), DataJson::Dump(DataJson::ToJson(SmallDesignerData())));

  const CurrentData player = ThousandDollPlayer();
  EXPECT_EQ(DataJson::Write(player), DataJson::Dump(DataJson::ToJson(player)));
  EXPECT_EQ(DataJson::Write(CurrentData{}), DataJson::Dump(DataJson::ToJson(CurrentData{})));

  RewardData reward;
  reward.DefaultRewardData.HairData = {{Configs::ITEM_TYPE::HAIR, "hair07"}, {Configs::ITEM_TYPE::HAIR, "hair09"}};
  EXPECT_EQ(DataJson::Write(reward), DataJson::Dump(DataJson::ToJson(reward)));
  EXPECT_EQ(DataJson::Write(RewardData{}), DataJson::Dump(DataJson::ToJson(RewardData{})));

  // Characters that JSON must escape, whole multi-byte characters, and sequences that are cut or
  // not valid UTF-8. Both writers have to treat each of them alike.
  const char* texts[] = {"",         "say \"hi\"",   "back\\slash",      "tab\there", "line\nbreak", "\x01\x1f",
                         "del\x7f",  "caf\xc3\xa9",  "\xe2\x9c\xbf",     "cut\xc3",   "\xff\xfe",    "a\xe2\x9c",
                         "\xc0\xaf", "\xed\xa0\x80", "\xf0\x9f\x8e\x80", "\"\\\b\f\r"};
  for (const char* t : texts) {
    // PrintToString escapes unprintable bytes, which keeps the failure message readable.
    SCOPED_TRACE(testing::PrintToString(std::string(t)));
    CurrentData c;
    c.ListCurrentDollData = {{t, -3}};
    // The text goes in as an item name as well as a doll's skin, so both places that write strings
    // are compared.
    c.CurrentRewardData.EyesData = {{Configs::ITEM_TYPE::EYES, t}};
    EXPECT_EQ(DataJson::Write(c), DataJson::Dump(DataJson::ToJson(c)));
  }

  // Escapes write six bytes for one, past what the writer sizes its buffer for; and numbers at
  // their widest.
  CurrentData wide;
  // 5000 control characters become 30000 bytes at six each, so the buffer has to grow in the
  // middle of a string. INT_MIN is the longest int to write, with 11 characters including its
  // sign.
  wide.ListCurrentDollData = {{std::string(5000, '\x01'), INT_MIN}, {"0101", INT_MAX}};
  wide.ListCurrentPoseData = {{INT_MIN, INT_MAX}};
  EXPECT_EQ(DataJson::Write(wide), DataJson::Dump(DataJson::ToJson(wide)));
}
