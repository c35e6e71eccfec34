// The wardrobe from the home screen: every catalogue item once by category, the owned count of
// each against the data store's lists, and how a locked item is had, before and after unlocks.
#include "engine/ui/Text.h"
#include "game/data/DataController.h"
#include "game/ui/UIManager.h"
#include "game/ui/Wardrobe.h"
#include "support/game/HomeSupport.h"

using namespace home_test;
using P = Configs::PROGRESS_TYPE;

namespace {

// Chips and Hows read the text off the nodes, while Expected works the counts out from the data
// store, so the wardrobe's own tallies are never compared with themselves.
class HomeWardrobe : public HomeTest {
 protected:
  // Gives null when the button cannot be tapped; otherwise waits for the popup to open before
  // handing it over.
  Wardrobe* OpenWardrobe() {
    if (!Tap("Content/WardrobeButton")) return nullptr;
    game.AdvanceSeconds(0.6);
    return UIManager::Instance()->CurrentWardrobe();
  }
  // The chip labels and the tiles' "how" labels, as the player reads them.
  std::vector<std::string> Chips(Wardrobe& w) {
    std::vector<std::string> out;
    for (auto& chip : w._categoriesContent->Children())
      out.push_back(chip->Find("Label")->GetComponent<engine::Text>()->text);
    return out;
  }
  // Reads only the tiles of the category on show. A tile whose label is hidden still adds an empty
  // entry, which keeps the result in step with the category's entries by index.
  std::vector<std::string> Hows(Wardrobe& w) {
    std::vector<std::string> out;
    for (auto& tile : w._itemsContent->Children()) {
      engine::Node* how = tile->Find("How");
      out.push_back(how->ActiveSelf() ? how->Find("Label")->GetComponent<engine::Text>()->text : "");
    }
    return out;
  }
  // What the data store's lists say: items of every designer doll once, the owned among them.
  std::pair<int, int> Expected(P step) {
    DataController* data = DataController::Instance();
    std::vector<std::string> names;
    for (const auto& doll : data->GetDefaultData().ListDefaultDollData)
      for (const ItemData& i : doll.DefaultCatalogueData.ForStep(step))
        if (std::find(names.begin(), names.end(), i.ItemName) == names.end()) names.push_back(i.ItemName);
    // Owned means in neither lock list for this step; a name on either one counts towards the
    // total only.
    const int owned = static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& n) {
      return !data->IsReward(step, n) && !data->IsDailyReward(step, n);
    }));
    return {owned, static_cast<int>(names.size())};
  }
};

TEST_F(HomeWardrobe, CountsFollowTheDataStoreThroughUnlocksOfEachKind) {
  ASSERT_TRUE(Open());
  game.AdvanceSeconds(1);
  Shot("home_wardrobe_button.png");
  Wardrobe* w = OpenWardrobe();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Categories().size(), 12u);
  DataController* data = DataController::Instance();
  // Holds w by reference, so after the wardrobe is reopened the same check reads the new one. The
  // chips must come in step order, as s is both the chip's place and the step.
  auto check = [&](const char* when) {
    const auto chips = Chips(*w);
    ASSERT_EQ(chips.size(), 12u) << when;
    for (int s = 0; s < 12; ++s) {
      const auto [owned, total] = Expected(P(s));
      EXPECT_EQ(chips[s], w->categoryNames[s] + " " + std::to_string(owned) + "/" + std::to_string(total)) << when;
    }
  };
  check("fresh");
  Shot("home_wardrobe.png");

  // Hair holds both kinds of lock in the shipped data; each tile says how it is had.
  w->ShowCategory(int(P::HAIR));
  const auto& hair = w->Categories()[int(P::HAIR)].entries;
  const auto hows = Hows(*w);
  ASSERT_EQ(hows.size(), hair.size());
  // Copies of the first name of each kind, since they are needed after this wardrobe has been
  // closed.
  std::string adHair, dailyHair;
  for (size_t i = 0; i < hair.size(); ++i) {
    const std::string& name = hair[i].item.ItemName;
    const bool ad = data->IsReward(P::HAIR, name), daily = data->IsDailyReward(P::HAIR, name);
    // The ad is tested first, so its text is the one expected for a name that is on both lists.
    EXPECT_EQ(hows[i], ad ? w->fromAdText : daily ? w->fromDailyText : "") << name;
    if (ad && adHair.empty()) adHair = name;
    if (daily && dailyHair.empty()) dailyHair = name;
  }
  ASSERT_FALSE(adHair.empty() || dailyHair.empty());
  Shot("home_wardrobe_hair.png");

  data->UnlockRewardItem(P::HAIR, adHair, Configs::ITEM_TYPE::HAIR);
  data->UnlockDailyRewardItem(P::HAIR, dailyHair);
  // The unlocks are made with the wardrobe open, and it is then closed and opened again; the new
  // counts are read only from the reopened one.
  w->OnClickClose();
  game.AdvanceSeconds(0.6);
  w = OpenWardrobe();
  ASSERT_TRUE(w);
  check("after an ad and a daily unlock");
  // Hair has to be chosen again, or the labels would not be known to belong to the hair entries
  // compared below.
  w->ShowCategory(int(P::HAIR));
  const auto after = Hows(*w);
  const auto& rebuilt = w->Categories()[int(P::HAIR)].entries;
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    if (rebuilt[i].item.ItemName == adHair || rebuilt[i].item.ItemName == dailyHair)
      EXPECT_EQ(after[i], "") << rebuilt[i].item.ItemName << " is owned now";
  }
}

// Build needs only the two data structures, so no game is started here.
TEST(WardrobeBuild, AnItemOfTwoDollsIsListedOnceAndALockOnlyCountsWhereItIs) {
  DefaultData defaults;
  defaults.ListDefaultDollData.resize(2);
  using T = Configs::ITEM_TYPE;
  // The four hair entries hold three names. They are listed in order of first appearance, hair01,
  // hair02, hair03, which the indexes below rely on.
  defaults.ListDefaultDollData[0].DefaultCatalogueData.HairData = {{T::HAIR, "hair01"}, {T::HAIR, "hair02"}};
  defaults.ListDefaultDollData[1].DefaultCatalogueData.HairData = {{T::HAIR, "hair02"}, {T::HAIR, "hair03"}};
  defaults.ListDefaultDollData[1].DefaultCatalogueData.EyesData = {{T::EYES, "eyes01"}};
  CurrentData player;
  player.CurrentRewardData.HairData = {{T::HAIR, "hair03"}};
  player.CurrentDailyRewardData.HairData = {{T::HAIR, "hair01"}};
  player.CurrentDailyRewardData.EyesData = {{T::EYES, "hair02"}};  // another list's name: no lock on hair
  const auto categories = Wardrobe::Build(defaults, player);
  // All twelve categories are made even though only hair and eyes have items; shoes is there with
  // no entries.
  ASSERT_EQ(categories.size(), 12u);
  const auto& hair = categories[int(P::HAIR)].entries;
  ASSERT_EQ(hair.size(), 3u);
  EXPECT_EQ(hair[0].lock, Wardrobe::Lock::DailyReward);
  EXPECT_EQ(hair[1].lock, Wardrobe::Lock::Owned);
  EXPECT_EQ(hair[2].lock, Wardrobe::Lock::RewardedAd);
  // Of the three, hair01 waits for a daily reward and hair03 for an ad, which leaves hair02.
  EXPECT_EQ(categories[int(P::HAIR)].Owned(), 1);
  // The lock on the eyes list names hair02, which matches no eyes item, so eyes01 stays owned.
  EXPECT_EQ(categories[int(P::EYES)].Owned(), 1);
  EXPECT_TRUE(categories[int(P::SHOES)].entries.empty());
}

}  // namespace
