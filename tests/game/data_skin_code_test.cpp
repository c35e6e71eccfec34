/*
 * Checks how an outfit moves between a compact code, two characters per slot, and a list of links
 * such as hair/hair25. Decode turns positions into links, and Encode takes the last two characters
 * of each link in the order given. Other helpers read the slot behind a dressing step or find
 * which step differs between two codes. Slots and steps are ordered differently, and dress and top
 * share one step, so the tables here pin how the two orders meet. The last test uses the same
 * steps to pick catalogue lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/SkinCode.h"
#include "support/game/DataSupport.h"

using ITEM_TYPE = Configs::ITEM_TYPE;
using PROGRESS_TYPE = Configs::PROGRESS_TYPE;
using Strings = std::vector<std::string>;

namespace {

// The position in this list is the slot number, so hair is slot 1 and earring slot 13. The item
// name does not always repeat its folder: head accessories use the short "ha".
const Strings kExampleLinks = {"skin/skin05",   "hair/hair25",        "eyes/eyes42",           "dress/dress00",
                               "top/top29",     "coat/coat00",        "bottom/bottom29",       "socks/socks00",
                               "shoes/shoes38", "headaccessory/ha00", "accessory/accessory00", "hand/hand00",
                               "mouth/mouth00", "earring/earring00"};

struct DecodeCase {
  const char* code;
  Strings links;
};

TEST(SkinCodeTest, DecodesEveryLength) {
  // Fifteen pairs are one more than the 14 slots. The extra "99" has no folder and decodes to an
  // empty link.
  Strings thirty = kExampleLinks;
  thirty.push_back("");
  // Each pair gives one link, so the count is half the code's length rounded down, and a
  // 20-character code stops after ten slots. Two blanks give an empty link that keeps its place,
  // and "ne" gives the item "none".
  const DecodeCase cases[] = {
      {"", {}},
      {"0", {}},
      {"05", {"skin/skin05"}},
      {"057", {"skin/skin05"}},  // odd last character ignored
      {"  ", {""}},
      {"0525420029002900380000000000", kExampleLinks},
      {"052542002900290038000000000099", thirty},
      {"00172914ne  ne00000000000000",
       {"skin/skin00", "hair/hair17", "eyes/eyes29", "dress/dress14", "top/topnone", "", "bottom/bottomnone",
        "socks/socks00", "shoes/shoes00", "headaccessory/ha00", "accessory/accessory00", "hand/hand00", "mouth/mouth00",
        "earring/earring00"}},
      {"000000000000000000ne",
       {"skin/skin00", "hair/hair00", "eyes/eyes00", "dress/dress00", "top/top00", "coat/coat00", "bottom/bottom00",
        "socks/socks00", "shoes/shoes00", "headaccessory/hanone"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SkinCode::Decode(c.code), c.links) << '"' << c.code << '"';
}

TEST(SkinCodeTest, EncodeRoundTripsEveryKindOfEntry) {
  // Full 28-character codes, since a shorter one would not cover all slots. They mix numbers,
  // blanks, "ne" and pairs with letters, because the two characters need not be digits.
  const char* codes[] = {"0525420029002900380000000000", "00172914ne  ne00000000000000", "                            ",
                         "nenenenenenenenenenenenenene", "a1b2c3d4e5f6g7h8i9j0k1l2m3n4"};
  for (const char* code : codes) {
    EXPECT_EQ(SkinCode::Encode(SkinCode::Decode(code)), code);
    EXPECT_EQ(SkinCode::Decode(SkinCode::Encode(SkinCode::Decode(code))), SkinCode::Decode(code));
  }
  // The output follows the list, not the slot order, so the head accessory's "07" comes first.
  // "topnone" ends in "ne", which is how that code arises, and an empty link becomes two blanks.
  EXPECT_EQ(SkinCode::Encode({"headaccessory/ha07", "top/topnone", ""}), "07ne  ");
  // What the figure hands over while the dirty dress is on would not survive: it reports "".
  EXPECT_EQ(SkinCode::Encode({"dress/dressdirty"}), "ty");
  // A malformed one-character entry must not shift the slots after it.
  EXPECT_EQ(SkinCode::Encode({"x", "hair/hair05"}), "  05");
}

TEST(SkinCodeTest, SkinLinksAndSteps) {
  EXPECT_EQ(SkinCode::SkinLink(ITEM_TYPE::HEAD_ACCESSORY, "ha05"), "headaccessory/ha05");
  EXPECT_EQ(SkinCode::SkinLink(ITEM_TYPE::DRESS, "dressdirty"), "dress/dressdirty");
  // 14 and -1 lie just outside the item types. Without a folder to put in front, the name comes
  // back unchanged.
  EXPECT_EQ(SkinCode::SkinLink(static_cast<ITEM_TYPE>(14), "hair05"), "hair05");
  EXPECT_EQ(SkinCode::SkinLink(static_cast<ITEM_TYPE>(-1), "hair05"), "hair05");
  EXPECT_EQ(SkinCode::PreviewFolder(ITEM_TYPE::HEAD_ACCESSORY), "ItemData/headaccessory");
  // Unlike SkinLink, an unknown type here falls back to the earring folder.
  EXPECT_EQ(SkinCode::PreviewFolder(static_cast<ITEM_TYPE>(20)), "ItemData/earring");

  // Hair, hand and head accessory names all start with "ha", so matching on two letters would mix
  // them up. Names that fit no step land on EARRING, among them "Hair05", since case counts, and
  // "topnone", which has no number.
  const std::pair<const char*, PROGRESS_TYPE> names[] = {
      {"eyes05", PROGRESS_TYPE::EYES},
      {"mouth01", PROGRESS_TYPE::MOUTH},
      {"hair12", PROGRESS_TYPE::HAIR},
      {"dress03", PROGRESS_TYPE::DRESS_TOP},
      {"top03", PROGRESS_TYPE::DRESS_TOP},
      {"bottom02", PROGRESS_TYPE::BOTTOM},
      {"coat04", PROGRESS_TYPE::COAT},
      {"socks01", PROGRESS_TYPE::SOCKS},
      {"shoes09", PROGRESS_TYPE::SHOES},
      {"hand02", PROGRESS_TYPE::HAND},
      {"ha05", PROGRESS_TYPE::HEAD_ACCESSORY},
      {"headaccessory05", PROGRESS_TYPE::HEAD_ACCESSORY},
      {"accessory05", PROGRESS_TYPE::ACCESSORY},
      {"earring05", PROGRESS_TYPE::EARRING},
      {"skin05", PROGRESS_TYPE::EARRING},
      {"Hair05", PROGRESS_TYPE::EARRING},
      {"topnone", PROGRESS_TYPE::EARRING},
      {"x", PROGRESS_TYPE::EARRING},
      {"", PROGRESS_TYPE::EARRING},
  };
  for (const auto& [name, step] : names) EXPECT_EQ(SkinCode::ItemNameToStep(name), step) << name;
}

TEST(SkinCodeTest, CurrentItemNamePerStep) {
  // The three codes differ in slot 3, the dress, at characters 6 and 7: "00" here, "17" in the
  // next and "ne" in the last. Only "17" counts as a dress, so the other two show the top in slot
  // 4.
  const std::string plain = "0525420029002900380704050603";  // top29, no dress
  const std::string dressed = "05254217ne00ne00380704050603";
  const std::string noneDress = "052542ne29002900380704050603";
  struct Case {
    // A reference to one of the strings above, which therefore must outlive the table.
    const std::string& code;
    PROGRESS_TYPE step;
    const char* name;
  } cases[] = {
      {plain, PROGRESS_TYPE::EYES, "eyes42"},           {plain, PROGRESS_TYPE::MOUTH, "mouth06"},
      {plain, PROGRESS_TYPE::HAIR, "hair25"},           {plain, PROGRESS_TYPE::DRESS_TOP, "top29"},
      {dressed, PROGRESS_TYPE::DRESS_TOP, "dress17"},   {noneDress, PROGRESS_TYPE::DRESS_TOP, "top29"},
      {plain, PROGRESS_TYPE::BOTTOM, "bottom29"},       {plain, PROGRESS_TYPE::HEAD_ACCESSORY, "ha07"},
      {plain, PROGRESS_TYPE::HAND, "hand05"},           {plain, PROGRESS_TYPE::EARRING, "earring03"},
      {plain, PROGRESS_TYPE::BACK_GROUND, "earring03"},
  };
  for (const auto& c : cases) EXPECT_EQ(SkinCode::CurrentItemName(c.code, c.step), c.name) << c.code;
  // Slot 3 is blank, which also means no dress, so the top is looked up. Its slot lies past the
  // eighth character and reads as two blanks.
  EXPECT_EQ(SkinCode::CurrentItemName("000000  ", PROGRESS_TYPE::DRESS_TOP), "top  ");
  // A short or empty outfit reads as empty slots instead of running off the end.
  EXPECT_EQ(SkinCode::CurrentItemName("", PROGRESS_TYPE::EARRING), "earring  ");
}

TEST(SkinCodeTest, LastChangedStep) {
  const std::string base = "0101010001000100010000000100";
  // Overwrites one slot and keeps the length: slot 5 with "03" replaces characters 10 and 11,
  // leaving the other slots as in base.
  auto with = [&](int slot, const char* value) {
    std::string s = base;
    s.replace(static_cast<size_t>(2 * slot), 2, value);
    return s;
  };
  const std::string dressOn = with(3, "05");
  struct Case {
    std::string current;
    // A plain int because -1 stands for no changed step. That also covers a change confined to
    // slot 0, and a dress going from "00" to "ne", which are both no dress.
    int step;
  } cases[] = {
      {base, -1},
      {with(5, "03"), static_cast<int>(PROGRESS_TYPE::COAT)},
      {with(13, "02"), static_cast<int>(PROGRESS_TYPE::EARRING)},
      {with(11, "02"), static_cast<int>(PROGRESS_TYPE::HAND)},
      {dressOn, static_cast<int>(PROGRESS_TYPE::DRESS_TOP)},
      {with(6, "04"), static_cast<int>(PROGRESS_TYPE::BOTTOM)},
      {with(4, "04"), static_cast<int>(PROGRESS_TYPE::DRESS_TOP)},
      {with(3, "ne"), -1},  // "ne" in the dress slot is no dress
      {with(1, "09"), static_cast<int>(PROGRESS_TYPE::HAIR)},
      {with(12, "09"), static_cast<int>(PROGRESS_TYPE::MOUTH)},
      {with(2, "09"), static_cast<int>(PROGRESS_TYPE::EYES)},
      {with(0, "04"), -1},                             // the body is no dressing step
      {"", static_cast<int>(PROGRESS_TYPE::EARRING)},  // a short code differs from the end
  };
  for (const auto& c : cases) EXPECT_EQ(SkinCode::LastChangedStep(c.current, base), c.step) << c.current;
}

TEST(SkinCodeTest, StepListsFollowTheStepOrder) {
  CatalogueData data;
  // Three lists get different entries and the rest stay empty, so picking a wrong list cannot
  // compare equal by chance.
  data.EyesData = {{ITEM_TYPE::EYES, "eyes01"}};
  data.HeadAccessoryData = {{ITEM_TYPE::HEAD_ACCESSORY, "ha01"}};
  data.EarringData = {{ITEM_TYPE::EARRING, "earring01"}};
  EXPECT_EQ(DataController::ConvertProgressToData(data, PROGRESS_TYPE::EYES), data.EyesData);
  EXPECT_EQ(DataController::ConvertProgressToData(data, PROGRESS_TYPE::HEAD_ACCESSORY), data.HeadAccessoryData);
  // BATTLE has no list of its own and falls back to the earrings.
  EXPECT_EQ(DataController::ConvertProgressToData(data, PROGRESS_TYPE::BATTLE), data.EarringData);
  // Comparing addresses shows that ListAt hands out the member itself, not a copy, and that an
  // index below zero also ends at the earrings.
  EXPECT_EQ(&data.ListAt(-3), &data.EarringData);
}

}  // namespace
