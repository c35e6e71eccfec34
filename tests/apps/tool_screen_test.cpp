// The authoring screen on the shipped data and on data of its own: modes, tiles, saves.
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/SkinCode.h"
#include "game/figures/DollController.h"
#include "game/tool/CatalogueToolBtn.h"
#include "game/tool/DailyRewardTool.h"
#include "game/tool/DefaultItemTool.h"
#include "game/tool/ItemTool.h"
#include "game/tool/RewardTool.h"
#include "game/tool/SettingToolPopup.h"
#include "support/game/ToolSupport.h"

using P = Configs::TOOL_PROGRESS;
using T = Configs::ITEM_TYPE;

namespace {

// Builds the smallest consistent data: one doll with an empty catalogue and one pose row to match
// it. Tests that count ticks or versions use it so that the shipped content cannot affect their
// numbers.
DefaultData OneDoll(int version = 0) {
  DefaultData d;
  d.DataVersion = version;
  DefaultDollData doll;
  doll.DefaultSkin = "0101010001000100010000000100";
  d.ListDefaultDollData.push_back(doll);
  d.ListDefaultPoseData.push_back({});
  return d;
}

}  // namespace

// Opening the screen without a data file creates a first doll and writes it at once, before any
// save is clicked. The doll has the all-zero look, an empty catalogue and a zero pose row.
TEST_F(ToolScreen, EmptyDataMakesDoll00AndWritesItFirst) {
  ASSERT_FALSE(std::filesystem::exists(file));
  Open();
  ASSERT_TRUE(std::filesystem::exists(file));
  DefaultData d = FileData();
  ASSERT_EQ(d.ListDefaultDollData.size(), 1u);
  EXPECT_EQ(d.ListDefaultDollData[0].DefaultSkin, "0000000000000000000000000000");
  EXPECT_EQ(d.ListDefaultDollData[0].DefaultCatalogueData, CatalogueData{});
  ASSERT_EQ(d.ListDefaultPoseData.size(), 1u);
  EXPECT_EQ(d.ListDefaultPoseData[0].Pose1Data + d.ListDefaultPoseData[0].Pose2Data, 0);
  EXPECT_EQ(screen->_dollSelect->options, std::vector<std::string>{"Doll00"});
  EXPECT_EQ(screen->_currentDollIndex, 0);
}

// A file that cannot be read puts the store in a state where it refuses to write. The check panel
// opens by itself to say so, and later saves leave the bytes as they were, so the damaged text
// stays available for repair by hand.
TEST_F(ToolScreen, ADamagedFileIsShownAndNeverWrittenOver) {
  // The version is a word instead of a number and the doll list is never closed, so the text is
  // broken in two ways.
  const std::string damaged = "{\"DataVersion\": \"four\", \"ListDefaultDollData\": [";
  WriteBytes(file, damaged);
  Open();
  EXPECT_FALSE(data->IsWritable());
  EXPECT_TRUE(screen->_checkPanel->ActiveSelf());
  EXPECT_NE(screen->_checkText->text.find("nothing will be saved"), std::string::npos);
  screen->OnClickSaveDollData();
  screen->OnClickSetVersion();
  EXPECT_EQ(ReadBytes(file), damaged);
}

// The screen opens on the last doll, and the drop-down, the caption, the catalogue being edited
// and the dressed preview must all agree on it.
TEST_F(ToolScreen, StartsOnTheLastDollWithItsCatalogueAndLook) {
  OpenShipped();
  const DefaultData shipped = FileData();
  const int last = static_cast<int>(shipped.ListDefaultDollData.size()) - 1;
  EXPECT_EQ(screen->_currentDollIndex, last);
  EXPECT_EQ(screen->_dollSelect->value(), last);
  EXPECT_EQ(screen->_dollSelect->captionText->text, ToolManager::DollLabel(last));
  EXPECT_EQ(screen->_currentData->ToCatalogue(), shipped.ListDefaultDollData[last].DefaultCatalogueData);
  EXPECT_EQ(SkinCode::Encode(screen->_doll->GetDollData()), shipped.ListDefaultDollData[last].DefaultSkin);
  EXPECT_EQ(screen->_curVerData->text, "CurVerData: " + std::to_string(shipped.DataVersion));
  // The box offers the next version, one above the stored one.
  EXPECT_EQ(screen->_dataVersion->text(), std::to_string(shipped.DataVersion + 1));
  EXPECT_FALSE(screen->_settingToolPopup->node().ActiveSelf());
  EXPECT_EQ(screen->_currentProgress, P::SKIN);
  // The screen starts on the skin category, which has no tiles while a catalogue is being edited.
  EXPECT_TRUE(Tiles<ItemTool>().empty());

  // Another doll from the drop-down: its catalogue ticks and its look.
  screen->_dollSelect->SetValue(1);
  screen->ShowItems(P::EYES);
  for (ItemTool* tile : Tiles<ItemTool>()) {
    bool listed = false;
    for (auto& i : shipped.ListDefaultDollData[1].DefaultCatalogueData.EyesData)
      listed = listed || i.ItemName == tile->SpriteName();
    EXPECT_EQ(tile->MarkerShown(), listed) << tile->SpriteName();
  }
  EXPECT_EQ(SkinCode::Encode(screen->_doll->GetDollData()), shipped.ListDefaultDollData[1].DefaultSkin);
}

// The number on a tile is the item's position in the catalogue list, counted from 0, with -1 for
// an item that is not listed. The list order is the order of ticking, not the order of the tiles.
TEST_F(ToolScreen, TickedItemsShowTheirPositionInTheOrderOfTicking) {
  // A doll with an empty catalogue makes the first tick position 0.
  WriteBytes(file, ToolDataController::ToText(OneDoll()));
  Open();
  Tap("Tool/Categories/Content/Category03");  // hair
  ASSERT_EQ(screen->_currentProgress, P::HAIR);
  auto tiles = Tiles<ItemTool>();
  ASSERT_GE(tiles.size(), 8u);
  // The mask marks the chosen category button, so choosing hair must leave the skin button without
  // one.
  EXPECT_TRUE(screen->_listCatalogue[3]->_mask->ActiveSelf());
  EXPECT_FALSE(screen->_listCatalogue[0]->_mask->ActiveSelf());
  // The tiles are clicked out of their screen order, since ascending clicks could not tell the
  // order of ticking from the order of the tiles.
  for (int i : {5, 2, 7}) Click(tiles[i]);
  EXPECT_EQ(screen->_currentData->GetCurrentData(P::HAIR),
            (std::vector<std::string>{tiles[5]->SpriteName(), tiles[2]->SpriteName(), tiles[7]->SpriteName()}));
  screen->ShowItems(P::HAIR);  // rebuilt from the catalogue
  // Showing the category builds new tiles, so the pointers from before are stale and have to be
  // fetched again.
  tiles = Tiles<ItemTool>();
  EXPECT_EQ(tiles[5]->ShownIndex(), 0);
  EXPECT_EQ(tiles[2]->ShownIndex(), 1);
  EXPECT_EQ(tiles[7]->ShownIndex(), 2);
  EXPECT_EQ(tiles[0]->ShownIndex(), -1);
  // The list goes from 5, 2, 7 to 5, 7, so tile 7 moves from position 2 to position 1.
  Click(tiles[2]);  // unticked: the later ones move up
  screen->ShowItems(P::HAIR);
  tiles = Tiles<ItemTool>();
  EXPECT_EQ(tiles[5]->ShownIndex(), 0);
  EXPECT_EQ(tiles[7]->ShownIndex(), 1);
  EXPECT_FALSE(tiles[2]->MarkerShown());

  // Saving writes the catalogue in the order of ticking, with the item type beside each name.
  Tap("Tool/TopBar/SaveDoll");
  const auto saved = FileData().ListDefaultDollData[0];
  ASSERT_EQ(saved.DefaultCatalogueData.HairData.size(), 2u);
  EXPECT_EQ(saved.DefaultCatalogueData.HairData[1].ItemName, tiles[7]->SpriteName());
  EXPECT_EQ(saved.DefaultCatalogueData.HairData[1].ItemType, T::HAIR);
  EXPECT_EQ(saved.DefaultSkin, OneDoll().ListDefaultDollData[0].DefaultSkin);  // the doll keeps its look
}

// Just the default skin mode gives the skin category tiles, one for each skin preview. That mode
// also wins when the reward flag is set with it, as the last case shows.
TEST_F(ToolScreen, TheSkinCategoryHasListTilesOnlyInDefaultSkinMode) {
  OpenShipped();
  struct Case {
    const char* mode;
    bool reward, daily, defaultSkin;
    size_t tiles;
  };
  const size_t skins = data->_listSkinPreview.size();
  ASSERT_GT(skins, 1u);
  const Case cases[] = {{"normal", false, false, false, 0},
                        {"reward", true, false, false, 0},
                        {"daily reward", false, true, false, 0},
                        {"default skin", false, false, true, skins},
                        {"default skin over reward", true, false, true, skins}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The flags are set directly because the popup's toggles clear one another, and the last case
    // needs two at once.
    screen->_isSetReward = c.reward;
    screen->_isSetDailyReward = c.daily;
    screen->_isSetDefaultSkin = c.defaultSkin;
    screen->_listCatalogue[0]->OnClickCatalogueToolBtn();
    // Counting the children catches tiles of any kind, which a search for one kind would miss. The
    // second check then makes sure that they are of the default skin kind.
    EXPECT_EQ(screen->_itemsHolder->ChildCount(), static_cast<int>(c.tiles));
    EXPECT_EQ(Tiles<DefaultItemTool>().size(), c.tiles);
  }
}

// Each mode edits a different list, so it has its own tile class and takes its marks from its own
// data: rewards, daily rewards or the doll's catalogue. Turning one mode on turns the other off.
TEST_F(ToolScreen, EachModeShowsItsTileKindAndMarksItsOwnList) {
  OpenShipped();
  const DefaultData shipped = FileData();
  screen->_settingToolPopup->Show();
  game->AdvanceFrames(1);
  auto toggle = [&](const char* row) {
    ASSERT_TRUE(Tap(std::string("Tool/SettingToolPopup/Panel/") + row + "/Toggle"));
  };
  // Compares by name alone, since a tile shows nothing but its sprite's name.
  auto has = [](const std::vector<ItemData>& list, const std::string& name) {
    for (auto& i : list) {
      if (i.ItemName == name) return true;
    }
    return false;
  };
  toggle("RewardRow");
  EXPECT_TRUE(screen->_isSetReward);
  // The hair category is chosen once, after the mode. The later toggles rebuild the tiles of the
  // category already on screen, so they need no further click.
  screen->_listCatalogue[3]->OnClickCatalogueToolBtn();
  ASSERT_FALSE(Tiles<RewardTool>().empty());
  for (RewardTool* t : Tiles<RewardTool>())
    EXPECT_EQ(t->MarkerShown(), has(shipped.DefaultRewardData.HairData, t->SpriteName()));

  toggle("DailyRewardRow");  // excludes reward mode
  EXPECT_TRUE(screen->_isSetDailyReward);
  EXPECT_FALSE(screen->_isSetReward);
  // The popup's own switch has to follow the flag, or it would still show reward mode as on.
  EXPECT_FALSE(screen->_settingToolPopup->_setRewardToggle->IsOn());
  ASSERT_FALSE(Tiles<DailyRewardTool>().empty());
  for (DailyRewardTool* t : Tiles<DailyRewardTool>()) {
    EXPECT_EQ(t->MarkerShown(), has(shipped.DefaultDailyRewardData.HairData, t->SpriteName()));
  }
  // Ticking a daily-reward tile edits the daily list and its save writes only that list.
  DailyRewardTool* free = nullptr;
  // Picks a tile that is not listed yet, so that the click must add an item; on a listed one it
  // would remove it. The last such tile is the one kept.
  for (DailyRewardTool* t : Tiles<DailyRewardTool>()) {
    if (!t->MarkerShown()) free = t;
  }
  ASSERT_NE(free, nullptr);
  free->OnClickDailyRewardTool();
  // The tile updates its own marker on the click, without being rebuilt.
  EXPECT_TRUE(free->MarkerShown());
  Tap("Tool/SettingToolPopup/Panel/DailyRewardRow/Save");
  DefaultData after = FileData();
  EXPECT_TRUE(has(after.DefaultDailyRewardData.HairData, free->SpriteName()));
  // The edit lives in the daily list alone. The reward list and every doll must come back from the
  // file equal to the shipped ones.
  EXPECT_EQ(after.DefaultRewardData, shipped.DefaultRewardData);
  EXPECT_EQ(after.ListDefaultDollData, shipped.ListDefaultDollData);

  toggle("DailyRewardRow");  // off: back to the doll's catalogue
  EXPECT_FALSE(Tiles<ItemTool>().empty());
  Tap("Tool/SettingToolPopup/Panel/CloseButton");
  EXPECT_FALSE(screen->_settingToolPopup->node().ActiveSelf());
}

// While trying on, a click dresses the preview and goes no further. The catalogue, the tile's
// marker and the saved file all stay as they were.
TEST_F(ToolScreen, TrySkinChangesOnlyThePreview) {
  OpenShipped();
  const std::string before = ReadBytes(file);
  screen->ShowItems(P::HAIR);
  ItemTool* tile = nullptr;
  // An unlisted tile is needed, because only then would a wrongly added item show up as a new
  // marker.
  for (ItemTool* t : Tiles<ItemTool>()) {
    if (!t->MarkerShown()) tile = t;
  }
  ASSERT_NE(tile, nullptr);
  const auto catalogue = screen->_currentData->ToCatalogue();
  screen->_settingToolPopup->OnClickToggleTrySkin(true);
  tile->OnClickItemTool();
  EXPECT_FALSE(tile->MarkerShown());
  EXPECT_FALSE(tile->_isSetBaseItem);
  EXPECT_EQ(screen->_currentData->ToCatalogue(), catalogue);
  EXPECT_EQ(screen->_doll->SlotSkin(T::HAIR), "hair/" + tile->SpriteName());
  // A save made while the tried hair is still on the doll must write the same bytes, so the doll's
  // look is not taken from the preview.
  screen->OnClickSaveDollData();
  EXPECT_EQ(ReadBytes(file), before);
}

// Items ending in "00" or "none" are handled like any other item: they go into the slot of their
// type and replace what was worn there. The hair row is the ordinary case for comparison.
TEST_F(ToolScreen, TrySkinTakesOffTheCoatOrDressForTheirPlainItems) {
  OpenShipped();
  struct Case {
    const char* wear;
    T wearType;
    const char* name;
    T type;
    T slot;
    const char* slotAfter;
  };
  const Case cases[] = {
      {"coat03", T::COAT, "coat00", T::COAT, T::COAT, "coat/coat00"},
      {"coat03", T::COAT, "coatnone", T::COAT, T::COAT, "coat/coatnone"},
      {"dress04", T::DRESS, "dress00", T::DRESS, T::DRESS, "dress/dress00"},
      {"dress04", T::DRESS, "dressnone", T::DRESS, T::DRESS, "dress/dressnone"},
      {"hair02", T::HAIR, "hair05", T::HAIR, T::HAIR, "hair/hair05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The worn item is put on and checked first, so that the second call has something to replace
    // whatever the doll wore at the start.
    screen->TrySkin(c.wear, c.wearType);
    ASSERT_EQ(screen->_doll->SlotSkin(c.wearType), SkinCode::SkinLink(c.wearType, c.wear));
    screen->TrySkin(c.name, c.type);
    EXPECT_EQ(screen->_doll->SlotSkin(c.slot), c.slotAfter);
    // Trying on a dress also sets the coat slot to coat00, so a coat from an earlier case does not
    // stay over it.
    if (c.type == T::DRESS) {
      EXPECT_EQ(screen->_doll->SlotSkin(T::COAT), "coat/coat00");
    }
  }
}

// Each click adds one to the stored version and writes the file at once. From 4 the file goes to 5
// and then 6, while the box, one ahead, shows 5, 6 and 7. The typed 40 has no effect and is
// overwritten after the first click.
TEST_F(ToolScreen, SetVersionTwiceFromFour) {
  WriteBytes(file, ToolDataController::ToText(OneDoll(4)));
  Open();
  EXPECT_EQ(screen->_dataVersion->text(), "5");
  screen->_dataVersion->SetText("40");  // the typed text is not read
  Tap("Tool/DollPanel/SetVersion");
  EXPECT_EQ(FileData().DataVersion, 5);
  EXPECT_EQ(screen->_curVerData->text, "CurVerData: 5");
  EXPECT_EQ(screen->_dataVersion->text(), "6");
  Tap("Tool/DollPanel/SetVersion");
  EXPECT_EQ(FileData().DataVersion, 6);
  EXPECT_EQ(screen->_curVerData->text, "CurVerData: 6");
  EXPECT_EQ(screen->_dataVersion->text(), "7");
}

// This mode edits a working copy of the doll's skin code. Clicking a tile changes just that copy,
// and the popup's save then writes it to the current doll.
TEST_F(ToolScreen, DefaultSkinModeDressesMarksAndSavesTheLook) {
  OpenShipped();
  const DefaultData shipped = FileData();
  const int doll = screen->_currentDollIndex;
  screen->_settingToolPopup->OnClickToggleSetDefaultSkin(true);
  EXPECT_EQ(screen->_currentDefaultSkinTemp, shipped.ListDefaultDollData[doll].DefaultSkin);
  screen->_listCatalogue[3]->OnClickCatalogueToolBtn();
  auto tiles = Tiles<DefaultItemTool>();
  ASSERT_GE(tiles.size(), 2u);
  // The name is worked out from the working code, so the expected tick does not depend on the
  // tiles themselves.
  const std::string worn = ToolDataController::CurrentSkinName(screen->_currentDefaultSkinTemp, P::HAIR);
  for (DefaultItemTool* t : tiles) EXPECT_EQ(t->IsTicked(), t->SpriteName() == worn) << t->SpriteName();

  // The worn item may itself be the first tile, so the second is taken in that case. Clicking the
  // worn one would change nothing.
  DefaultItemTool* other = tiles[0]->SpriteName() == worn ? tiles[1] : tiles[0];
  Click(other);
  EXPECT_EQ(ToolDataController::CurrentSkinName(screen->_currentDefaultSkinTemp, P::HAIR), other->SpriteName());
  EXPECT_TRUE(other->IsTicked());
  // A doll wears one item per category, so the new tick must clear the old one.
  for (DefaultItemTool* t : Tiles<DefaultItemTool>()) EXPECT_EQ(t->IsTicked(), t == other);
  screen->_settingToolPopup->OnClickSaveDefaultSkin();
  DefaultData after = FileData();
  EXPECT_EQ(after.ListDefaultDollData[doll].DefaultSkin, screen->_currentDefaultSkinTemp);
  // The catalogue must survive a save of the look, just as a catalogue save keeps the look. Doll 0
  // must not change, since the selected doll is the last one.
  EXPECT_EQ(after.ListDefaultDollData[doll].DefaultCatalogueData,
            shipped.ListDefaultDollData[doll].DefaultCatalogueData);
  EXPECT_EQ(after.ListDefaultDollData[0], shipped.ListDefaultDollData[0]);
}

// Ticks are set only when the category has at least two tiles. The preview list is cut down to one
// and then two skins to show both sides of that limit.
TEST_F(ToolScreen, ADefaultSkinCategoryOfOneTileIsNeverMarked) {
  OpenShipped();
  screen->_settingToolPopup->OnClickToggleSetDefaultSkin(true);
  const std::string worn = ToolDataController::CurrentSkinName(screen->_currentDefaultSkinTemp, P::SKIN);
  auto all = data->_listSkinPreview;
  for (size_t keep : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(keep);
    data->_listSkinPreview.clear();
    // The worn skin goes in first, which makes it tile 0 in both rounds. The second loop then
    // fills up with others: none for a size of 1, one for a size of 2.
    for (auto& p : all) {
      if (p.name == worn) data->_listSkinPreview.push_back(p);
    }
    for (auto& p : all) {
      if (p.name != worn && data->_listSkinPreview.size() < keep) data->_listSkinPreview.push_back(p);
    }
    screen->ShowDefaultItem(P::SKIN);
    auto tiles = Tiles<DefaultItemTool>();
    ASSERT_EQ(tiles.size(), keep);
    EXPECT_EQ(tiles[0]->IsTicked(), keep > 1);  // the worn skin; a lone tile keeps the template's unticked state
  }
}

// With n dolls the new one gets index n, and it is written, added to the drop-down and selected in
// a single click.
TEST_F(ToolScreen, NewDollIsAppendedSelectedAndEmpty) {
  OpenShipped();
  const DefaultData shipped = FileData();
  const size_t n = shipped.ListDefaultDollData.size();
  // Tiles are put on screen first, so the test can see that they lose the last doll's marks when
  // the new, empty doll is selected.
  screen->ShowItems(P::EYES);
  Tap("Tool/TopBar/NewDoll");
  DefaultData after = FileData();
  ASSERT_EQ(after.ListDefaultDollData.size(), n + 1);
  ASSERT_EQ(after.ListDefaultPoseData.size(), shipped.ListDefaultPoseData.size() + 1);
  EXPECT_EQ(after.ListDefaultPoseData.back().Pose1Data + after.ListDefaultPoseData.back().Pose2Data, 0);
  EXPECT_EQ(after.ListDefaultDollData.back().DefaultSkin, ItemDataController::DEFAULT_SKIN);
  EXPECT_EQ(screen->_currentDollIndex, static_cast<int>(n));
  EXPECT_EQ(screen->_dollSelect->value(), static_cast<int>(n));
  EXPECT_EQ(screen->_dollSelect->options.back(), ToolManager::DollLabel(static_cast<int>(n)));
  for (ItemTool* t : Tiles<ItemTool>()) EXPECT_FALSE(t->MarkerShown());
}

TEST_F(ToolScreen, TheDollDropDownOpensOverTheScreenAndPicksADoll) {
  OpenShipped();
  // Goes through real taps instead of setting the value, so it also covers whether the open list
  // can be reached above the rest of the screen.
  Tap("Tool/DollPanel/DollSelect");
  ASSERT_TRUE(screen->_dollSelect->IsExpanded());
  engine::Node* row = screen->_dollSelect->List()->FindDeep("Item 0");
  ASSERT_NE(row, nullptr);
  game->AdvanceFrames(1);
  game->Screenshot(game->ArtifactPath("tool-dropdown-open.png"));
  // The row's position on screen is worked out from the node, so the test does not depend on where
  // the list is laid out.
  game->TapAt(game->ScreenPointOf(*row));
  game->AdvanceFrames(1);
  EXPECT_FALSE(screen->_dollSelect->IsExpanded());
  EXPECT_EQ(screen->_currentDollIndex, 0);
  // The screen started on the last doll, so this look shows that the tap really loaded doll 0.
  EXPECT_EQ(SkinCode::Encode(screen->_doll->GetDollData()), FileData().ListDefaultDollData[0].DefaultSkin);
}

// Pictures for people to look at: each mode, the settings popup and the data check.
TEST_F(ToolScreen, ScreenshotsOfEachMode) {
  OpenShipped();
  // Two frames run before each picture, so that it shows the change just made.
  auto shot = [&](const char* name) {
    game->AdvanceFrames(2);
    EXPECT_TRUE(game->Screenshot(game->ArtifactPath(name)));
  };
  screen->_listCatalogue[4]->OnClickCatalogueToolBtn();  // dresses and tops
  shot("tool-normal.png");
  screen->_settingToolPopup->OnClickToggleTrySkin(true);
  // Finds the tile by name, so the order of the tiles does not matter. The slot check after the
  // loop fails if no tile had that name.
  for (ItemTool* t : Tiles<ItemTool>()) {
    if (t->SpriteName() == "dress01") t->OnClickItemTool();
  }
  EXPECT_EQ(screen->_doll->SlotSkin(Configs::ITEM_TYPE::DRESS), "dress/dress01");
  shot("tool-try-skin.png");
  screen->_settingToolPopup->OnClickToggleTrySkin(false);
  screen->_settingToolPopup->Show();
  shot("tool-settings.png");
  screen->_settingToolPopup->OnClickToggleReward(true);
  screen->_settingToolPopup->Hide();
  screen->_listCatalogue[3]->OnClickCatalogueToolBtn();
  shot("tool-reward.png");
  screen->_settingToolPopup->OnClickToggleDailyReward(true);
  screen->_listCatalogue[1]->OnClickCatalogueToolBtn();
  shot("tool-daily-reward.png");
  screen->_settingToolPopup->OnClickToggleSetDefaultSkin(true);
  screen->_listCatalogue[3]->OnClickCatalogueToolBtn();
  shot("tool-default-skin.png");
  screen->OnClickCheck();
  shot("tool-check.png");
  EXPECT_EQ(screen->_checkText->text, "No problems found.");
  // Puts two faults into the data in memory. Dropping the last pose row leaves the last doll,
  // index 3, without one, and hair77 is a name with no preview.
  data->_defaultData.ListDefaultPoseData.pop_back();
  data->_defaultData.ListDefaultDollData[1].DefaultCatalogueData.HairData.push_back(
      {Configs::ITEM_TYPE::HAIR, "hair77"});
  // The button switches the panel, and it is still open from the clean check. This click closes
  // it, and the next one opens it with a fresh report on the changed data.
  screen->OnClickCheck();  // hides
  EXPECT_FALSE(screen->_checkPanel->ActiveSelf());
  screen->OnClickCheck();
  shot("tool-check-faults.png");
  EXPECT_NE(screen->_checkText->text.find("Doll01 HairData: hair77 has no preview picture"), std::string::npos);
  EXPECT_NE(screen->_checkText->text.find("Doll03: has no pose row"), std::string::npos);
}
