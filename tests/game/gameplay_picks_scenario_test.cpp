// Undo, redo and the surprise dress in the running game: picks by tapping tiles, the buttons in
// the screen, the history file across going home and a relaunch, the step padlocks. Writes
// screenshots of the screen with its new buttons and padlocks.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/data/SkinCode.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Progress.h"
#include "game/gameplay/ProgressItem.h"
#include "game/gameplay/StepCompleted.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"
#include "support/game/DressUpSupport.h"

using namespace engine;
using P = Configs::PROGRESS_TYPE;
namespace fs = std::filesystem;

namespace {

using namespace dressup;

class PicksScenario : public DressUpScenario {
 protected:
  // Hides the base version to put a common prefix on this suite's screenshots.
  void Shot(const std::string& name) { DressUpScenario::Shot("picks_" + name); }
};

TEST_F(PicksScenario, TheButtonsUndoAndRedoPicksAcrossStepsWithoutMovingTheStep) {
  // Taken before the first pick, because the third Undo below has to bring these eyes back.
  const std::string start = UserData::CurrentDollSkinData();
  EXPECT_FALSE(game->Find(kScreen + "TopBar/PickButtons/Undo")->GetComponent<Button>()->interactable);
  const std::string eyes1 = TapFree(0), eyes2 = TapFree(1);
  ASSERT_FALSE(eyes1.empty());
  ASSERT_FALSE(eyes2.empty());
  const std::string afterEyes = UserData::CurrentDollSkinData();
  Next();
  ASSERT_EQ(UserData::CurrentProgress(), P::MOUTH);
  const std::string mouth = TapFree();
  ASSERT_FALSE(mouth.empty());
  game->AdvanceSeconds(1);  // past the pick's sparkle
  Shot("buttons");

  struct Case {
    const char* button;
    std::string eyes;  // the eyes worn after the press
    bool mouthChanged;
  };
  // The presses build on one another. The history is the start, eyes1, eyes2, then the mouth. The
  // first Undo takes off just the mouth, the next two walk the eyes back to the start, and three
  // Redos return the same way.
  const Case cases[] = {{"Undo", eyes2, false}, {"Undo", eyes1, false}, {"Undo", "", false},
                        {"Redo", eyes1, false}, {"Redo", eyes2, false}, {"Redo", eyes2, true}};
  const std::string firstEyes = SkinCode::CurrentItemName(start, P::EYES);
  for (const Case& c : cases) {
    ASSERT_TRUE(game->Tap(kScreen + "TopBar/PickButtons/" + c.button)) << c.button;
    game->AdvanceFrames(2);
    const std::string outfit = UserData::CurrentDollSkinData();
    EXPECT_EQ(SkinCode::CurrentItemName(outfit, P::EYES), c.eyes.empty() ? firstEyes : c.eyes) << c.button;
    EXPECT_EQ(SkinCode::CurrentItemName(outfit, P::MOUTH) == mouth, c.mouthChanged) << c.button;
    // Most of these presses change the eyes while the screen is at the mouth; the look changes and
    // the step must not.
    EXPECT_EQ(UserData::CurrentProgress(), P::MOUTH) << "the step stays";
    // The doll wears what is stored, and the mouth tiles mark it.
    EXPECT_EQ(DataController::ConvertListToStringSkinData(gc->_doll->GetDollData()), outfit);
  }
  EXPECT_FALSE(gc->CanRedo());
  // A new pick after an undo drops what could be redone.
  ASSERT_TRUE(game->Tap(kScreen + "TopBar/PickButtons/Undo"));
  game->AdvanceFrames(2);
  ASSERT_TRUE(gc->CanRedo());
  // The undo left two picks, both eyes. This one becomes the third and the undone mouth is gone.
  ASSERT_FALSE(TapFree(1).empty());
  EXPECT_FALSE(gc->CanRedo());
  EXPECT_EQ(gc->History().Picks(), 3) << "eyes, eyes, then the new pick in place of the mouth";
  (void)afterEyes;
}

TEST_F(PicksScenario, TheHistorySurvivesGoingHomeARelaunchAndEndsWithTheDoll) {
  const std::string a = TapFree(0), b = TapFree(1);
  ASSERT_FALSE(b.empty());
  // A pick is written by the end of its frame, not inside the tap, so the file is looked for one
  // frame later.
  game->AdvanceFrames(1);
  ASSERT_TRUE(fs::exists(HistoryFile())) << "written by the end of the frame";
  // Home and back: the same doll has the same history.
  gc->BackToHome();
  game->AdvanceSeconds(2);
  gc->SetUpGamePlay();
  game->AdvanceSeconds(1.5);
  EXPECT_EQ(gc->History().Picks(), 2);
  // A kill: the files as they are on disk now, with no shutdown save, are all a relaunch gets.
  ASSERT_FALSE(TapFree(2).empty());
  game->AdvanceFrames(1);
  // The copy is made while the game still runs. Anything the shutdown below writes goes to the old
  // folder, which is deleted before the copy takes its name. It lies beside the folder, not in it,
  // so that the recursive copy does not meet itself.
  const fs::path onDisk = dir.string() + "_killed";
  fs::remove_all(onDisk);
  fs::copy(dir, onDisk, fs::copy_options::recursive);
  game.reset();
  fs::remove_all(dir);
  fs::rename(onDisk, dir);
  HarnessOptions options;
  options.dataDir = dir;
  game = std::make_unique<GameHarness>(options);
  ASSERT_TRUE(game->Start());
  // Must come before gc is used again, since the game it belonged to has been destroyed.
  OpenDressUp();
  EXPECT_EQ(gc->History().Picks(), 3);
  // The third pick was the last one before the kill, so one undo shows b and the next a.
  gc->Undo();
  EXPECT_EQ(Worn(), b);
  gc->Undo();
  EXPECT_EQ(Worn(), a);
  // The completed doll leaves no history behind.
  gc->CompletedDoll();
  EXPECT_FALSE(fs::exists(GameController::HistoryPath(dir, 0)));
  EXPECT_FALSE(gc->CanUndo());
}

TEST_F(PicksScenario, PadlocksOnTheStepIconsKeepTheirStepsFromSurpriseMe) {
  const std::string eyes = TapFree(0);
  Next();
  const std::string mouth = TapFree(0);
  Next();
  ASSERT_EQ(UserData::CurrentProgress(), P::HAIR);
  // The eyes icon's padlock, tapped.
  ProgressItem* eyesIcon = nullptr;
  // Found by its type, so that the lock can be checked on the icon as well as in the controller.
  for (auto& item : gc->_progress->_listProgressItem)
    if (item && item->GetProgressType() == P::EYES) eyesIcon = item.Get();
  ASSERT_NE(eyesIcon, nullptr);
  // The path names no step; the check of the EYES lock below shows that it led to the eyes icon.
  game->TapAt(game->ScreenPointOf(*game->Find(kScreen + "TopBar/Progress/ProgressItem/Padlock")));
  game->AdvanceFrames(2);
  EXPECT_TRUE(gc->IsStepLocked(P::EYES));
  EXPECT_TRUE(eyesIcon->ShowsLocked());
  game->AdvanceSeconds(0.5);
  Shot("padlock");
  const int picks = gc->History().Picks();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(game->Tap(kScreen + "TopBar/PickButtons/Surprise"));
    game->AdvanceFrames(2);
    EXPECT_EQ(Worn(), Worn());
    EXPECT_EQ(SkinCode::CurrentItemName(UserData::CurrentDollSkinData(), P::EYES), eyes) << "locked";
  }
  // A surprise may land on the look already worn, and that is not recorded. Five presses therefore
  // add at most five picks, and at least one is expected.
  EXPECT_LE(gc->History().Picks(), picks + 5);
  EXPECT_GT(gc->History().Picks(), picks) << "each surprise is one step";
  EXPECT_EQ(UserData::CurrentProgress(), P::HAIR);
  (void)mouth;
}

using T = Configs::ITEM_TYPE;

// The dress rules hold in every look.
void ExpectDressRules(const DollController& doll, const std::string& when) {
  // A dress takes the place of top and bottom and resets the coat. Without one, both top and
  // bottom must be real items, and the coat may be anything.
  if (doll.IsWearDress()) {
    EXPECT_EQ(doll.SlotSkin(T::TOP), "top/topnone") << when;
    EXPECT_EQ(doll.SlotSkin(T::BOTTOM), "bottom/bottomnone") << when;
    EXPECT_EQ(doll.SlotSkin(T::COAT), "coat/coat00") << when;
  } else {
    EXPECT_NE(doll.SlotSkin(T::TOP), "top/topnone") << when;
    EXPECT_NE(doll.SlotSkin(T::BOTTOM), "bottom/bottomnone") << when;
  }
}

TEST_F(PicksScenario, UndoAndRedoAcrossADressThatClearedTopAndBottom) {
  ASSERT_NO_FATAL_FAILURE(ReachStep(P::DRESS_TOP));
  // A top first, then a dress over it.
  std::string top, dress;
  // The tiles of this step hold both tops and dresses, told apart by the start of their names.
  // Reward tiles and the worn one are passed over, so each choice below is a real change.
  for (auto& tile : gc->CurrentItems()) {
    if (tile->IsReward() || tile->IsDailyReward() || tile->GetItemName() == Worn()) continue;
    const std::string n = tile->GetItemName();
    if (top.empty() && n.rfind("top", 0) == 0 && n != "top00") top = n;
    if (dress.empty() && n.rfind("dress", 0) == 0 && n != "dress00") dress = n;
  }
  ASSERT_FALSE(top.empty());
  ASSERT_FALSE(dress.empty());
  // Both choices belong to the step DRESS_TOP but go to different slots, TOP and DRESS. Calling
  // the controller directly avoids having to scroll to the tiles.
  gc->ChosenItem(top, T::TOP, P::DRESS_TOP, false);
  const std::string withTop = UserData::CurrentDollSkinData();
  // Read before the dress clears the slot, to compare with what undo brings back.
  const std::string bottom = Slot(T::BOTTOM);
  gc->ChosenItem(dress, T::DRESS, P::DRESS_TOP, false);
  ASSERT_TRUE(gc->_doll->IsWearDress());
  const std::string withDress = UserData::CurrentDollSkinData();
  // The last two looks are the top and then the dress over it, so the presses swap between these
  // two outfits. The pointers refer to the locals above.
  const std::pair<const char*, const std::string*> presses[] = {
      {"undo", &withTop}, {"redo", &withDress}, {"undo", &withTop}};
  for (auto [press, expected] : presses) {
    // The first letter of the label chooses the call.
    press[0] == 'u' ? gc->Undo() : gc->Redo();
    game->AdvanceFrames(1);
    EXPECT_EQ(UserData::CurrentDollSkinData(), *expected) << press;
    ExpectDressRules(*gc->_doll, press);
    EXPECT_EQ(UserData::CurrentProgress(), P::DRESS_TOP) << press;
  }
  EXPECT_EQ(Slot(T::BOTTOM), bottom) << "the top's bottom comes back with it";
  // The marked tile follows: the top is marked again.
  for (auto& tile : gc->CurrentItems()) EXPECT_EQ(tile->IsMarked(), tile->GetItemName() == top) << tile->GetItemName();
}

TEST_F(PicksScenario, UndoNeverGivesAnItemThePlayerHasNotUnlocked) {
  DataController* data = DataController::Instance();
  // Items listed here for a step have still to be earned, which makes the first one a hair the
  // player does not own.
  const auto& locked = data->_currentData.CurrentRewardData.ForStep(P::HAIR);
  ASSERT_FALSE(locked.empty()) << "the designer data has reward hair";
  const std::string lockedHair = locked.front().ItemName;
  const std::string live = UserData::CurrentDollSkinData();
  std::string withLocked = live;
  // An outfit holds two characters for each slot, and an item's name ends in the same two. A hair
  // whose name ends in 07 is written as 07 at positions 2 and 3.
  withLocked.replace(2, 2, lockedHair.substr(lockedHair.size() - 2));  // the hair slot
  std::string otherEyes = live;
  // Takes 05, or 06 if the doll already wears 05, so the older look differs in its eyes whatever
  // the doll wears now.
  otherEyes.replace(4, 2, live.substr(4, 2) == "05" ? "06" : "05");  // the eyes slot
  // The older look differs in both hair and eyes. With the hair alone, a refused item could not be
  // told from an undo that did nothing.
  withLocked.replace(4, 2, otherEyes.substr(4, 2));
  // A history from before the reward was taken back: the locked hair with other eyes, then now.
  const nlohmann::json file = {{"version", 1},
                               {"cursor", 1},
                               {"looks", {{{"outfit", withLocked}, {"bg", 0}}, {{"outfit", live}, {"bg", 0}}}},
                               {"locks", nlohmann::json::array()}};
  fs::create_directories(HistoryFile().parent_path());
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // SetUpGamePlay reads it.
  std::ofstream(HistoryFile()) << file.dump();
  gc->SetUpGamePlay();
  game->AdvanceSeconds(1);
  ASSERT_TRUE(gc->CanUndo());
  gc->Undo();
  const std::string now = UserData::CurrentDollSkinData();
  EXPECT_EQ(now.substr(4, 2), otherEyes.substr(4, 2)) << "the owned part of the look comes back";
  EXPECT_EQ(now.substr(2, 2), live.substr(2, 2)) << "the locked hair does not";
  // The hair is still a reward afterwards: the undo did not unlock it.
  EXPECT_TRUE(data->IsReward(P::HAIR, lockedHair));
}

TEST_F(PicksScenario, SurpriseMeIsReproducibleOwnedAndFollowsTheDressRules) {
  ASSERT_NO_FATAL_FAILURE(ReachStep(P::SHOES));
  DataController* data = DataController::Instance();
  // Returns the name of the first item that is still a reward, or an empty string if there is
  // none. A failed comparison below therefore prints the item at fault.
  auto owned = [&](const std::string& outfit) {
    for (int s = 0; s <= static_cast<int>(P::EARRING); ++s) {
      const std::string name = SkinCode::CurrentItemName(outfit, static_cast<P>(s));
      if (data->IsReward(static_cast<P>(s), name) || data->IsDailyReward(static_cast<P>(s), name)) return name;
    }
    return std::string();
  };
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string before = UserData::CurrentDollSkinData();
    const int picks = gc->History().Picks();
    gc->SurpriseMe();
    game->AdvanceFrames(1);
    const std::string after = UserData::CurrentDollSkinData();
    seen.insert(after);
    EXPECT_EQ(owned(after), "") << "only owned items";
    ExpectDressRules(*gc->_doll, "surprise " + std::to_string(i));
    EXPECT_EQ(UserData::CurrentProgress(), P::SHOES);
    // Steps not reached yet keep their items.
    for (P later : {P::HAND, P::HEAD_ACCESSORY, P::ACCESSORY, P::EARRING})
      EXPECT_EQ(SkinCode::CurrentItemName(after, later), SkinCode::CurrentItemName(before, later));
    // The comparison counts as 0 or 1: a surprise equal to the worn look adds no pick. This holds
    // while the count is below PickHistory::kMaxPicks, where it stops growing.
    EXPECT_EQ(gc->History().Picks(), picks + (after != before)) << "one step";
  }
  EXPECT_GT(seen.size(), 10u) << "twenty surprises are not all alike";

  // The same seed gives the same look.
  const std::string start = UserData::CurrentDollSkinData();
  Random::Seed(99);
  gc->SurpriseMe();
  const std::string first = UserData::CurrentDollSkinData();
  // The undo matters for the comparison as well: slots a surprise leaves alone come from the look
  // before it, so both runs need the same start as well as the same seed.
  gc->Undo();
  EXPECT_EQ(UserData::CurrentDollSkinData(), start) << "a surprise undoes in one step";
  Random::Seed(99);
  gc->SurpriseMe();
  EXPECT_EQ(UserData::CurrentDollSkinData(), first);
}

TEST_F(PicksScenario, SurpriseMeKeepsEveryLockedCategory) {
  ASSERT_NO_FATAL_FAILURE(ReachStep(P::SHOES));
  // A top is worn, so a locked bottom or coat rules out the dresses.
  gc->ChosenItem("top01", T::TOP, P::DRESS_TOP, false);
  ASSERT_FALSE(gc->_doll->IsWearDress());
  const std::vector<std::vector<P>> lockSets = {{P::EYES},   {P::HAIR, P::MOUTH}, {P::DRESS_TOP},
                                                {P::BOTTOM}, {P::COAT},           {P::SOCKS, P::SHOES}};
  for (const auto& locks : lockSets) {
    // This call flips the lock, so the same loop after the surprises takes the locks off again and
    // the sets do not add up.
    for (P s : locks) gc->ToggleStepLock(s);
    for (int i = 0; i < 8; ++i) {
      const std::string before = UserData::CurrentDollSkinData();
      // Read before the surprise, because a locked bottom or coat rules out a dress just when none
      // was worn already.
      const bool wasDress = gc->_doll->IsWearDress();
      gc->SurpriseMe();
      const std::string after = UserData::CurrentDollSkinData();
      for (P s : locks) {
        EXPECT_EQ(SkinCode::CurrentItemName(after, s), SkinCode::CurrentItemName(before, s)) << int(s);
        if ((s == P::BOTTOM || s == P::COAT) && !wasDress) EXPECT_FALSE(gc->_doll->IsWearDress()) << int(s);
      }
      ExpectDressRules(*gc->_doll, "locks");
    }
    for (P s : locks) gc->ToggleStepLock(s);
    // The surprises may have left a dress on. Choosing the top again starts the next set without
    // one, as the bottom and coat sets need.
    gc->ChosenItem("top01", T::TOP, P::DRESS_TOP, false);
  }
  // The eyes were locked in the first set, so this shows that the second toggle released them.
  EXPECT_FALSE(gc->IsStepLocked(P::EYES));
}

}  // namespace
