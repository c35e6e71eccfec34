// Item and background tiles: the rewarded unlock with its three outcomes, the daily lock, the
// picture box, the scroll hint and the background tiles.
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/gameplay/BGItem.h"
#include "game/gameplay/ScrollRectController.h"
#include "support/game/GameplaySupport.h"

using namespace gameplay_test;
using namespace engine;

namespace {

// Drives item and background tiles through their click handlers and reads the outcome from the
// tile icons, the worn outfit, the reward state and the saved reward file. Each test calls Build
// itself, because ad fill and designer data differ between tests, and then StartAt to open the
// step whose tiles it needs. The ad tests follow a fixed order: build, open the step, wait, click,
// and, where an ad appears, watch and close it before checking the result.
class TilesTest : public GameplayTest {
 protected:
  // The first tile of `step` that needs an ad (and, with `daily`, is also daily-locked).
  Item* RewardTile(bool daily) {
    // The daily flag must match exactly, so false leaves out tiles that are also daily-locked. The
    // first match in list order is returned, and null means there is none.
    for (auto& t : game->CurrentItems())
      if (t->IsReward() && t->IsDailyReward() == daily) return t.Get();
    return nullptr;
  }
  void WaitForAd() { StepSeconds(1); }
};

TEST_F(TilesTest, ARewardTileThatGetsNoAdStaysLocked) {
  Build(0);  // no fill
  StartAt(P::MOUTH);
  WaitForAd();
  Item* tile = RewardTile(false);
  ASSERT_NE(tile, nullptr);
  // Taken before the click, so the last check can show that a missing ad leaves the doll's clothes
  // unchanged.
  const std::string outfit = UserData::CurrentDollSkinData();
  tile->OnClickItem();
  Step(2);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"No Ads Available!"});
  EXPECT_TRUE(tile->IsReward());
  EXPECT_TRUE(tile->_adsIcon->ActiveSelf());
  EXPECT_TRUE(data->IsReward(P::MOUTH, tile->GetItemName()));
  EXPECT_EQ(UserData::CurrentDollSkinData(), outfit);
}

TEST_F(TilesTest, AWatchedAdUnlocksAndDressesUnlessTheListWasRebuilt) {
  // The rebuild case leaves its item locked, so the second pass, in the same game, still has that
  // item to unlock.
  struct Case {
    bool rebuild;
  } cases[] = {{true}, {false}};
  Build(1);
  StartAt(P::MOUTH);
  for (const Case& c : cases) {
    WaitForAd();
    Item* tile = RewardTile(false);
    ASSERT_NE(tile, nullptr);
    // The name is copied because the rebuild discards the tile; after the ad, the tile pointer is
    // used only in the case without a rebuild.
    const std::string name = tile->GetItemName();
    tile->OnClickItem();
    ASSERT_TRUE(FullScreen().Showing()) << c.rebuild;
    if (c.rebuild) {
      game->ShowItemsFrame(true, nullptr, nullptr);  // the old tiles go
      Step(1);
    }
    WatchAndClose();
    Step(2);
    EXPECT_EQ(data->IsReward(P::MOUTH, name), c.rebuild) << name;
    EXPECT_EQ(DataController::GetCurrentSkinName(P::MOUTH) == name, !c.rebuild) << name;
    if (!c.rebuild) {
      EXPECT_FALSE(tile->IsReward());
      EXPECT_FALSE(tile->_adsIcon->ActiveSelf());
      EXPECT_TRUE(tile->IsMarked());
      // Reading the file back shows that the unlock was stored, not just changed in memory.
      RewardData saved;
      std::string error;
      ASSERT_TRUE(DataJson::ReadRewardData(ReadFile(dir / "player/Data/ReWardData.json"), saved, error));
      bool unlocked = false;
      // In the saved file this list holds unlocked mouths, while the list of the same name in the
      // designer data holds those behind an ad.
      for (auto& i : saved.DefaultRewardData.MouthData) unlocked |= i.ItemName == name;
      EXPECT_TRUE(unlocked) << "the reward file lists it";
    }
  }
}

// The two locks are independent: the ad removes only the ad icon, and the next click then meets
// the daily lock and shows its message instead of another ad.
TEST_F(TilesTest, ARewardAndDailyTileKeepsItsLockAfterTheAd) {
  DefaultData d;
  std::string error;
  ASSERT_TRUE(DataJson::ReadDefaultData(ShippedDesignerText(), d, error)) << error;
  // One mouth behind both the ad and the daily reward.
  const ItemData both = d.DefaultRewardData.MouthData.at(0);
  d.DefaultDailyRewardData.MouthData.push_back(both);
  Build(1, DataJson::Dump(DataJson::ToJson(d)));
  StartAt(P::MOUTH);
  WaitForAd();
  Item* tile = Tile(both.ItemName);
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(tile->IsReward() && tile->IsDailyReward());
  tile->OnClickItem();
  WatchAndClose();
  Step(2);
  EXPECT_FALSE(tile->_adsIcon->ActiveSelf());
  EXPECT_TRUE(tile->_lockIcon->ActiveSelf());
  StepSeconds(1);  // past the toast spacing
  tile->OnClickItem();
  Step(1);
  // Fatal on purpose of order: back() on an empty list would be undefined.
  ASSERT_FALSE(Toasts().empty());
  EXPECT_EQ(Toasts().back(), "Unlock In Daily Reward!");
}

// Pictures keep their proportions and are only ever shrunk. 240x120 is scaled by 100/240 to
// 100x50, 90x300 by 100/300 to 30x100, and 80x60 already fits, so it keeps its size.
TEST_F(TilesTest, PicturesFitAHundredBox) {
  Build();
  StartAt(P::EYES);
  struct Case {
    int w, h;
    Vec2 shown;
  } cases[] = {{240, 120, {100, 50}}, {80, 60, {80, 60}}, {90, 300, {30, 100}}};
  Item* tile = game->CurrentItems().at(0).Get();
  for (const Case& c : cases) {
    const auto file = dir / ("pic_" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".svg");
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before Sprite::FromFile reads it.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << c.w << "\" height=\"" << c.h
                        << "\"><rect width=\"10\" height=\"10\"/></svg>";
    std::shared_ptr<Sprite> sprite = Sprite::FromFile(file);
    ASSERT_TRUE(sprite);
    tile->SetInfoItem(sprite, Configs::ITEM_TYPE::EYES, P::EYES, false, false);
    EXPECT_NEAR(tile->_img->node().Size().x, c.shown.x, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(tile->_img->node().Size().y, c.shown.y, 0.01) << c.w << "x" << c.h;
  }
}

TEST_F(TilesTest, TheScrollHintFollowsTheListAndStaysOffForBackgrounds) {
  Build();
  StartAt(P::DRESS_TOP);  // three rows: taller than the frame
  ScrollRectController* hint = game->_itemFrameScroll.Get();
  ScrollRect* scroll = hint->Scroll();
  ASSERT_TRUE(hint->CanScroll());
  // Position 1 is the top of the list and 0 the bottom. The hint is off at 0.05 and on at 0.15, so
  // it goes out shortly before the end, and the order of the rows makes it switch both ways.
  struct Case {
    float y;
    bool shown;
  } cases[] = {{1, true}, {0.05f, false}, {0.5f, true}, {0.0f, false}, {0.15f, true}};
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.y);
    Step(1);
    EXPECT_EQ(hint->IsHintShown(), c.shown) << c.y;
  }
  StartAt(P::EYES);  // two rows fit: nowhere to scroll
  EXPECT_FALSE(hint->IsHintShown());
  StartAt(P::BACK_GROUND);
  for (float y : {1.0f, 0.5f, 0.0f}) {
    scroll->SetVerticalNormalizedPosition(y);
    // Neither the scroll position nor this direct call may bring the hint up on the background
    // step.
    hint->SetActive();
    Step(1);
    EXPECT_FALSE(hint->IsHintShown()) << y;
  }
}

TEST_F(TilesTest, BackgroundTilesMarkTheChosenOneAndAlwaysOfferNext) {
  Build();
  StartAt(P::BACK_GROUND);
  std::vector<BGItem*> tiles = game->_bgContent->GetComponentsInChildren<BGItem>();
  ASSERT_GE(tiles.size(), 6u);
  EXPECT_TRUE(tiles[0]->IsMarked());
  EXPECT_TRUE(game->_stage->ActiveSelf());
  tiles[2]->OnClickBGItem();
  EXPECT_EQ(game->CurrentBGIndex(), 2);
  EXPECT_FALSE(game->_stage->ActiveSelf());
  EXPECT_FALSE(game->_effBG->ActiveSelf());
  // Checks every tile, so the mark must also have left tile 0, which had it at the start.
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i]->IsMarked(), i == 2) << i;
  EXPECT_EQ(game->_bg->sprite, game->_listBGSprites[2]);
  // Again on the chosen one: still a player's choice, still the next button.
  game->_nextBtn->ShowButton(false);
  // The button was hidden just above, so it can only be showing afterwards if this repeated click
  // brought it back.
  tiles[2]->OnClickBGItem();
  EXPECT_EQ(game->MaxProgressIndex(), int(P::BACK_GROUND));
  EXPECT_TRUE(game->_nextBtn->IsShow());
}

}  // namespace
