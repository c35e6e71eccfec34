#include "game/gameplay/GameController.h"
#include "support/game/HomeSupport.h"

using namespace engine;
using namespace home_test;

namespace {

class HomeScenario : public HomeTest {
 protected:
  void EndLoading() {
    game.AdvanceFrames(1);
    if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
    game.AdvanceSeconds(2);  // the bar fills, the cover comes in and leaves
  }
};

// The first start goes straight into the first doll; once its face wash is over, every later
// start opens home, play carries on with that doll and the home button comes back here.
TEST_F(HomeScenario, LaterStartsOpenHomeAndTheHomeButtonReturnsThere) {
  EndLoading();
  EXPECT_FALSE(UIManager::Instance()->Home()) << "a first start skips home";
  UserData::SetIsSkipHome(false);  // what the end of the face wash stores
  ASSERT_TRUE(game.Restart());

  EXPECT_FALSE(UserData::IsSkipHome());
  EndLoading();
  Home* home = UIManager::Instance()->Home();
  ASSERT_TRUE(home);
  EXPECT_EQ(home->_tempCurrentDollIndex, 0);
  EXPECT_EQ(home->_listDoll.size(), 2u) << "the doll in progress and the silhouette";
  ASSERT_TRUE(Tap("Content/PlayButton"));
  game.AdvanceSeconds(1.1);
  GameController* gameplay = GameController::Instance();
  EXPECT_FALSE(UIManager::Instance()->Home());
  EXPECT_TRUE(gameplay->IsIngame);
  EXPECT_EQ(UserData::CurrentDollIndex(), 0);

  game.AdvanceSeconds(1);  // the cover has left
  gameplay->OnClickBackHome();
  game.AdvanceSeconds(1.1);
  home = UIManager::Instance()->Home();
  ASSERT_TRUE(home);
  EXPECT_FALSE(gameplay->IsIngame);
  EXPECT_EQ(home->_listDoll.size(), 2u);
  EXPECT_FALSE(home->IsClickedPlay());
}

}  // namespace
