#pragma once
// The whole game opened on the home screen, with the player's state set before it is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/ui/DollSelection.h"
#include "game/ui/DollSelectionContent.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/game/GameHarness.h"

namespace home_test {

inline const std::string kHome = "GameManager/Canvas/SceneParent/Home/";

// Finished dolls, the doll being dressed, and the skin codes of some saved dolls.
struct Player {
  int completed = 0;
  int current = 0;
  int startCount = 0;
  bool firstInHome = false;
  bool dirtyDress = false;
  std::vector<std::pair<int, std::string>> skins;  // doll index, saved skin code
};

// A doll in its designer's outfit, so playing it again needs no warning.
inline CurrentDollData DefaultDoll(int index) {
  DataController* data = DataController::Instance();
  int id = index % static_cast<int>(data->GetDefaultData().ListDefaultDollData.size());
  return {data->GetDefaultSkin(id), id};
}

// Routes the loading screen to home and waits until the cover has gone and the entries settled.
inline Home* RouteToHome(GameHarness& game) {
  game.AdvanceFrames(1);
  Loading* loading = UIManager::Instance()->_loading.Get();
  EXPECT_TRUE(loading);
  if (loading) loading->DoneLoading();
  for (int i = 0; i < 240 && !UIManager::Instance()->Home(); ++i) game.AdvanceFrames(1);
  game.AdvanceSeconds(1.2);
  return UIManager::Instance()->Home();
}

// The player's state saved, then home opened.
inline Home* OpenHome(GameHarness& game, const Player& p) {
  UserData::SetIsSkipHome(false);
  UserData::SetDollCompletedCount(p.completed);
  UserData::SetCurrentDollIndex(p.current);
  UserData::SetDollStartCount(p.startCount);
  UserData::SetIsFirstInHome(p.firstInHome);
  UserData::SetIsWearDirtyDress(p.dirtyDress);
  DataController* data = DataController::Instance();
  EXPECT_TRUE(data);
  if (!data) return nullptr;
  for (int i = 0; i <= p.completed; ++i) data->SaveDollData(DefaultDoll(i), i);
  for (auto& [index, skin] : p.skins) data->SaveDollData({skin, DefaultDoll(index).DefaultDollId}, index);
  return RouteToHome(game);
}

// A player with `finished` dolls done and the next in progress. One save at the end pads the
// list with random dolls, as the data store does; past the longest list it pads, the doll in
// progress takes the fallback outfit.
inline Home* OpenHomeWithFinished(GameHarness& game, int finished) {
  UserData::SetIsSkipHome(false);
  UserData::SetDollCompletedCount(finished);
  UserData::SetCurrentDollIndex(finished);
  UserData::SetDollStartCount(finished);
  UserData::SetIsFirstInHome(false);
  DataController* data = DataController::Instance();
  EXPECT_TRUE(data);
  if (!data) return nullptr;
  data->SaveDollData(DefaultDoll(0), std::min(finished, DataController::kMaxPaddedDolls - 1));
  return RouteToHome(game);
}

inline std::vector<int> FigureIndices(const Home& home) {
  std::vector<int> out;
  for (auto& e : home._listDoll)
    if (e && e->Doll()) out.push_back(e->_dollIndex);
  return out;
}

class HomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& s) { lines.push_back(s); });
    ASSERT_TRUE(game.Start());
  }
  void TearDown() override { engine::Log::RemoveListener(listener); }

  Home* Open(const Player& p = {}) { return OpenHome(game, p); }
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  void Shot(const char* name) { EXPECT_TRUE(game.Screenshot(game.ArtifactPath(name))); }
  bool Tap(const std::string& pathUnderHome) { return game.Tap(kHome + pathUnderHome); }

  GameHarness game;
  std::vector<std::string> lines;
  int listener = 0;
};

}  // namespace home_test
