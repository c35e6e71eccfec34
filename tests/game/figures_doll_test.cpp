// DollController's look: the dress rules, the reported outfit, and what the composed skin shows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/skeleton/Skin.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "support/game/FiguresSupport.h"

using figures_test::FigureTest;
using T = Configs::ITEM_TYPE;

namespace {

// The plain look on skin 01, with a few entries changed.
std::vector<std::string> Look(std::vector<std::pair<T, std::string>> changes = {}) {
  // The list is taken by value, so the insert never touches a caller's own list. The skin entry
  // goes in front, ahead of the entries a row adds.
  changes.insert(changes.begin(), {T::SKIN, "skin/skin01"});
  return figures_test::PlainLook(changes);
}

// One row puts on a start outfit, makes the ChangeSkin calls in order and then names what the four
// clothing slots must hold. An empty expected string is checked like any other: the slot must
// really be empty.
struct DressCase {
  const char* what;
  std::vector<std::string> start;
  std::vector<std::pair<std::string, T>> puts;  // ChangeSkin calls in order
  std::string dress, top, coat, bottom;
  bool wearsDress;
};

// Dress, top, coat and bottom depend on each other, so each row checks all four slots, even when
// it changes just one.
TEST_F(FigureTest, DressRules) {
  // An empty dress slot and "dress/dress00" both mean that no dress is worn, but the rows keep
  // them apart. Putting on a top leaves "dress/dress00", while a coat or bottom put over a dress
  // leaves the slot empty. The slots run from 0 to 13, so type 14 is the first value outside them.
  const DressCase cases[] = {
      {"a dress takes off top and bottom and resets the coat",
       Look({{T::COAT, "coat/coat04"}}),
       {{"dress/dress05", T::DRESS}},
       "dress/dress05",
       "top/topnone",
       "coat/coat00",
       "bottom/bottomnone",
       true},
      {"a coat over a dress brings back the plain top and bottom",
       Look(),
       {{"dress/dress05", T::DRESS}, {"coat/coat03", T::COAT}},
       "",
       "top/top00",
       "coat/coat03",
       "bottom/bottom00",
       false},
      {"a bottom over a dress clears it and leaves the coat alone",
       Look({{T::DRESS, "dress/dress05"},
             {T::TOP, "top/topnone"},
             {T::COAT, "coat/coat07"},
             {T::BOTTOM, "bottom/bottomnone"}}),
       {{"bottom/bottom03", T::BOTTOM}},
       "",
       "top/top00",
       "coat/coat07",
       "bottom/bottom03",
       false},
      {"a top after a dress brings back the doll's default bottom",
       Look(),
       {{"dress/dress05", T::DRESS}, {"top/top04", T::TOP}},
       "dress/dress00",
       "top/top04",
       "coat/coat00",
       "bottom/bottom01",
       false},
      {"a top keeps a bottom that is worn",
       Look({{T::BOTTOM, "bottom/bottom02"}}),
       {{"top/top04", T::TOP}},
       "dress/dress00",
       "top/top04",
       "",
       "bottom/bottom02",
       false},
      {"without a dress a coat leaves top and bottom",
       Look({{T::TOP, "top/top02"}}),
       {{"coat/coat03", T::COAT}},
       "",
       "top/top02",
       "coat/coat03",
       "bottom/bottom00",
       false},
      {"without a dress a bottom leaves the top",
       Look({{T::TOP, "top/top02"}}),
       {{"bottom/bottom06", T::BOTTOM}},
       "",
       "top/top02",
       "",
       "bottom/bottom06",
       false},
      {"dress00 is no dress: a coat keeps the top",
       Look({{T::DRESS, "dress/dress00"}, {T::TOP, "top/top02"}}),
       {{"coat/coat03", T::COAT}},
       "dress/dress00",
       "top/top02",
       "coat/coat03",
       "bottom/bottom00",
       false},
      {"the dirty dress counts as a dress",
       Look(),
       {{"dress/dressdirty", T::DRESS}},
       "dress/dressdirty",
       "top/topnone",
       "coat/coat00",
       "bottom/bottomnone",
       true},
      {"a type outside the slots stores nothing",
       Look(),
       {{"dress/dress05", static_cast<T>(14)}},
       "",
       "top/top00",
       "",
       "bottom/bottom00",
       false},
  };
  // One doll serves all rows. That works because SetDollData replaces all fourteen slots, so no
  // clothes carry over from the row before.
  DollController* doll = MakeDoll();
  for (const DressCase& c : cases) {
    SCOPED_TRACE(c.what);
    doll->SetDollData(c.start);
    // Order matters here: a top put on after dress05 finds bottomnone and has to bring a bottom
    // back, while a top put on alone keeps the bottom it finds.
    for (auto& [link, type] : c.puts) doll->ChangeSkin(link, type);
    EXPECT_EQ(doll->SlotSkin(T::DRESS), c.dress);
    EXPECT_EQ(doll->SlotSkin(T::TOP), c.top);
    EXPECT_EQ(doll->SlotSkin(T::COAT), c.coat);
    EXPECT_EQ(doll->SlotSkin(T::BOTTOM), c.bottom);
    EXPECT_EQ(doll->IsWearDress(), c.wearsDress);
    EXPECT_EQ(doll->SlotSkin(T::HAIR), "hair/hair00") << "other slots are left alone";
  }
}

TEST_F(FigureTest, SingleSlotItemsChangeOnlyTheirSlot) {
  DollController* doll = MakeDoll();
  // These are the ten types left once dress, top, coat and bottom, which change each other, are
  // taken out.
  const T simple[] = {T::SKIN,           T::HAIR,      T::EYES, T::SOCKS, T::SHOES,
                      T::HEAD_ACCESSORY, T::ACCESSORY, T::HAND, T::MOUTH, T::EARRING};
  for (T t : simple) {
    SCOPED_TRACE(static_cast<int>(t));
    // The start has a dress on and the top off, so an item that wrongly set off the dress rules
    // would show up as a changed dress or top slot.
    doll->SetDollData(Look({{T::DRESS, "dress/dress05"}, {T::TOP, "top/topnone"}}));
    // This has to be a copy: GetDollData returns a reference to one list that it refills on each
    // call, so a reference would show the new item too.
    const std::vector<std::string> before = doll->GetDollData();
    doll->ChangeSkin("item/new", t);
    std::vector<std::string> expected = before;
    expected[static_cast<size_t>(t)] = "item/new";
    EXPECT_EQ(doll->GetDollData(), expected);
    EXPECT_TRUE(doll->CheckCurrentSkin(t, "item/new"));
  }
}

// The default outfit's bottom decides what a top after a dress brings back; one without a bottom
// of its own names no skin, so the plain bottom comes back.
TEST_F(FigureTest, TopAfterDressUsesTheDefaultBottomOrThePlainOne) {
  // An outfit string has two characters per slot, and the bottom is slot 6, so characters 12 and
  // 13 decide. In the second row they are 07, which gives bottom07. The last two rows have "ne"
  // (bottomnone) and two blanks (an empty slot) there, and both end in bottom00.
  const std::pair<const char*, const char*> cases[] = {{"0101010001000100010000000100", "bottom/bottom01"},
                                                       {"0101010001000700010000000100", "bottom/bottom07"},
                                                       {"01010103ne00ne00010000000100", "bottom/bottom00"},
                                                       {"01010103ne00  00010000000100", "bottom/bottom00"}};
  for (auto& [defaultSkin, bottom] : cases) {
    SCOPED_TRACE(defaultSkin);
    // The store starts with this row's default outfit before the doll is made, so the doll never
    // works with the default of the row before.
    StartStore(defaultSkin);
    DollController* doll = MakeDoll();
    doll->ChangeSkin("dress/dress05", T::DRESS);
    doll->ChangeSkin("top/top04", T::TOP);
    EXPECT_EQ(doll->SlotSkin(T::BOTTOM), bottom);
    engine::DestroyImmediate(doll->GetNode());
  }
}

TEST_F(FigureTest, CreationStartsFromThePlainItemsWithoutDirt) {
  DollController* doll = MakeDoll();
  const std::vector<std::string> expected = {
      "skin/skin00",           "hair/hair00",     "eyes/eyes00",   "dress/dress00",    "top/top00",
      "coat/coat00",           "bottom/bottom00", "socks/socks00", "shoes/shoes00",    "headaccessory/ha00",
      "accessory/accessory00", "hand/hand00",     "mouth/mouth00", "earring/earring00"};
  // A new doll holds dress00 and coat00. SetDefaultSkin below gives the plain look instead, where
  // the dress and coat slots are empty.
  EXPECT_EQ(doll->GetDollData(), expected);
  EXPECT_EQ(doll->DirtySkin(), "dirty/dirty_none");
  EXPECT_EQ(doll->AnimIndex(), -1);
  EXPECT_FALSE(doll->IsWearDress());
  ASSERT_NE(doll->CombinedSkin(), nullptr);
  EXPECT_EQ(doll->CombinedSkin()->Name(), "character-combined");
  // Compares pointers: the skeleton must wear the very skin object the doll composes, not an equal
  // one.
  EXPECT_EQ(doll->Figure()->skeleton()->GetSkin(), doll->CombinedSkin());
  // The message reads the first missing name only when the check fails, so begin() is never
  // dereferenced on an empty set.
  EXPECT_TRUE(doll->MissingSkins().empty()) << *doll->MissingSkins().begin();

  doll->SetDefaultSkin();
  EXPECT_EQ(doll->GetDollData(), figures_test::PlainLook());
}

TEST_F(FigureTest, GetDollDataReportsNoDressWhileTheDirtyDressIsWorn) {
  DollController* doll = MakeDoll();
  doll->SetDollData(DataController::ConvertStringToListSkinData("0101010001000100010000000100"));
  doll->WearDirtyDress();
  UserData::SetIsWearDirtyDress(true);
  const std::vector<std::string>& data = doll->GetDollData();
  // Slot 3 is the dress. The flag only changes what is reported; the slot itself still holds the
  // dirty dress.
  EXPECT_EQ(data[3], "");
  EXPECT_EQ(data[4], "top/topnone");
  EXPECT_EQ(Shown(*doll, "dress_torso"), "dressdirty_dress_torso") << "the dirty dress still shows";
  // The empty dress becomes two blanks and topnone and bottomnone become "ne", so the string keeps
  // its 28 characters and each slot its place.
  EXPECT_EQ(DataController::ConvertListToStringSkinData(data), "010101  ne00ne00010000000100");

  UserData::SetIsWearDirtyDress(false);
  const std::vector<std::string>& again = doll->GetDollData();
  // Since both names refer to the same list, data[3] now reads dressdirty as well; the checks on
  // the first report have to come before the second call.
  EXPECT_EQ(&again, &data) << "one list, refilled";
  EXPECT_EQ(again[3], "dress/dressdirty");
}

TEST_F(FigureTest, SetDollDataNeedsFourteenEntriesAndLeavesTheDirt) {
  DollController* doll = MakeDoll();
  doll->ShowDirtySkin(Configs::DIRTY_SKIN_STATE::BLACK);
  doll->SetDollData(DataController::ConvertStringToListSkinData("0205040004000300030000000300"));
  EXPECT_EQ(doll->SlotSkin(T::SKIN), "skin/skin02");
  EXPECT_EQ(doll->SlotSkin(T::EARRING), "earring/earring00");
  EXPECT_EQ(doll->DirtySkin(), "dirty/dirty_black");

  storage_test::LogCapture log;
  // One entry short. Had it been applied in part, the skin slot would now hold "hair/hair00".
  std::vector<std::string> shortList(13, "hair/hair00");
  doll->SetDollData(shortList);
  EXPECT_EQ(doll->SlotSkin(T::SKIN), "skin/skin02") << "a short list changes nothing";
  EXPECT_EQ(log.At(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(FigureTest, CheckCurrentSkin) {
  DollController* doll = MakeDoll();
  doll->ChangeSkin("hair/hair07", T::HAIR);
  EXPECT_TRUE(doll->CheckCurrentSkin(T::HAIR, "hair/hair07"));
  EXPECT_FALSE(doll->CheckCurrentSkin(T::HAIR, "hair07")) << "links, not item names";
  EXPECT_FALSE(doll->CheckCurrentSkin(T::EYES, "hair/hair07"));
  // Types on either side of the valid range answer false, and at 14 even an empty link matches
  // nothing.
  EXPECT_FALSE(doll->CheckCurrentSkin(static_cast<T>(-1), "skin/skin00"));
  EXPECT_FALSE(doll->CheckCurrentSkin(static_cast<T>(14), ""));
}

TEST_F(FigureTest, DirtyStatesShowTheirOverlay) {
  using D = Configs::DIRTY_SKIN_STATE;
  // Each row gives the state, the stored skin name and the picture in the dirty_face slot, empty
  // when nothing shows. The order counts: value 9 keeps the dirt already there, so it must follow
  // NONE to read dirty_none.
  const std::tuple<D, const char*, const char*> cases[] = {
      {D::WHITE, "dirty/dirty_white", "dirty_white_dirty_face"},
      {D::BLACK, "dirty/dirty_black", "dirty_black_dirty_face"},
      {D::UGLY_FACE, "dirty/dirty_uglyface", "dirty_uglyface_dirty_face"},
      {D::NONE, "dirty/dirty_none", ""},
      {static_cast<D>(9), "dirty/dirty_none", ""},  // another value only recomposes
  };
  DollController* doll = MakeDoll();
  for (auto& [state, skin, picture] : cases) {
    SCOPED_TRACE(skin);
    doll->ShowDirtySkin(state);
    EXPECT_EQ(doll->DirtySkin(), skin);
    EXPECT_EQ(Shown(*doll, "dirty_face"), picture);
  }
}

}  // namespace
