// Battles as a player sees them, in the whole game: a full battle of a later doll from the
// battle's set-up to the Next button and into the next doll, with the analytics lines it leaves,
// and the first doll's short battle after its before-and-after show. Writes screenshots of the
// live stream, the intro overlay, the scoring, the win, the hand-holding and the short version.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleUI.h"
#include "game/battle/FakeOnline.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/photos/Capture.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "services/Services.h"
#include "support/TempDir.h"
#include "support/game/AdsOffGame.h"
#include "support/game/GameHarness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kScreen = "GameManager/Canvas/GamePlay/GamePlay/";

class BattleScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_battle");
    game = MakeAdsOffGame(dir);
    ASSERT_TRUE(game->Start());
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir);
  }
  std::vector<std::string> Events(const char* file) {
    services::Services::Flush();
    std::vector<std::string> out;
    std::ifstream in(dir / "Data" / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line).at("name"));
    return out;
  }
  void Shot(const std::string& name) { EXPECT_TRUE(game->Screenshot(game->ArtifactPath("battle_" + name + ".png"))); }
  // The first run up to the dressing: the loading screen, then the face wash as a player does it.
  GameController* PastTheFaceWash() {
    game->AdvanceFrames(1);
    if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
    GameController* gc = GameController::Instance();
    PrinceDrama* drama = nullptr;
    for (int i = 0; i < 5 * 60 && !(drama && drama->SetUpCount() > 0); ++i) {
      game->AdvanceFrames(1);
      drama = gc ? gc->_princeDrama.Get() : nullptr;
    }
    if (!drama) return nullptr;
    for (int i = 0; i < 15 * 60 && !drama->IsTutShown(); ++i) game->AdvanceFrames(1);
    const Vec3 face = Camera::Main()->WorldToScreenPoint(drama->_washPoint->Position());
    game->Drag(game->ScreenPointOf(drama->_cottonPad->node()), {face.x, face.y});
    for (int i = 0; i < 10 * 60 && !gc->IsIngame; ++i) game->AdvanceFrames(1);
    game->AdvanceSeconds(1.5);
    return gc->IsIngame ? gc : nullptr;
  }
  fs::path dir;
  std::unique_ptr<GameHarness> game;
};

TEST_F(BattleScenario, AFullBattleFromItsSetUpToTheNextButtonAndTheNextDoll) {
  GameController* gc = PastTheFaceWash();
  ASSERT_NE(gc, nullptr);
  // A player on the fourth doll, three dolls completed: the full battle.
  UserData::SetDollCompletedCount(3);
  UserData::SetDollStartCount(3);
  UserData::SetCurrentDollIndex(3);
  gc->SetUpGamePlay();
  game->AdvanceSeconds(1);
  const size_t before = Events("analytics.jsonl").size();
  // As the photo leaves it: its shot hid the screen's controls, it completed the doll.
  for (auto& n : gc->_capture->_listHide) n->SetActive(false);
  gc->CompletedDoll();
  gc->ShowBattle(true);
  Battle* battle = gc->_battle.Get();
  ASSERT_NE(battle, nullptr);
  // From ShowBattle: the doll is framed (0.6 s), the live stream runs 4 s, the overlay 3.25 s;
  // the battle's own time line starts there, at about 7.85 s.
  const double t0 = 0.6 + 4 + 3.25;
  double now = 0;
  auto until = [&](double at) {
    game->AdvanceSeconds(at - now);
    now = at;
  };
  until(0.7);
  ASSERT_TRUE(battle->IsShown() && battle->PlayerDoll()) << "the battle has set up with the player's doll";
  DollController* doll = gc->_doll.Get();
  EXPECT_TRUE(doll->node().IsChildOf(battle->_fakeOnline->_dollHolder.Get())) << "the live stream has the doll";

  until(2.4);  // comments scrolling
  Shot("live");
  EXPECT_EQ(game->Find(kScreen + "Battle/FakeOnline/TopBar/Time/Label")->GetComponent<Text>()->text, "0:2");

  until(6.5);  // the stream ended at 4.6 s; the overlay's stripes are up
  EXPECT_FALSE(battle->_fakeOnline->GetNode()->ActiveSelf());
  EXPECT_TRUE(battle->_battleUI->GetNode()->ActiveSelf());
  Shot("intro");

  until(t0 + 11.9);  // three score ticks
  EXPECT_EQ(battle->ScoreTicks(), 3);
  EXPECT_TRUE(battle->_battleProgress->ActiveSelf());
  Shot("scoring");

  until(t0 + 15.5);  // the win sound and burst have played
  EXPECT_EQ(battle->PlayerScore(), battle->PlayerMaxScore());
  EXPECT_GT(battle->PlayerScore()[0], battle->PlayerScore()[1]);
  Shot("win");

  until(t0 + 20.4);  // hand in hand, her victory line, the first hearts
  EXPECT_FALSE(battle->_botDollHolder->ActiveSelf()) << "the bot has left";
  Shot("hand_holding");
  EXPECT_FALSE(battle->_nextBtn->ActiveSelf());

  until(t0 + 23.2);
  ASSERT_TRUE(battle->_nextBtn->ActiveSelf());
  EXPECT_TRUE(game->Find(kScreen + "HomeButton")->ActiveSelf()) << "the way home is back";
  Shot("next");
  ASSERT_TRUE(game->Tap(kScreen + "Battle/NextBtn"));
  game->AdvanceSeconds(1.5);

  EXPECT_FALSE(battle->IsShown());
  EXPECT_EQ(doll->node().Parent(), gc->_dollHolder.Get()) << "the doll is back in the gameplay";
  EXPECT_EQ(doll->node().GetSiblingIndex(), 1);
  EXPECT_EQ(UserData::CurrentDollIndex(), 4);
  EXPECT_TRUE(gc->IsIngame);
  auto events = Events("analytics.jsonl");
  EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
            (std::vector<std::string>{"win_level_4", "finish_doll_3", "start_level_5", "start_doll_4"}));
  auto attribution = Events("attribution.jsonl");
  ASSERT_FALSE(attribution.empty());
  EXPECT_EQ(attribution.back(), "completed_level_4");
}

TEST_F(BattleScenario, TheFirstDollGetsTheShortBattleAfterItsBeforeAndAfterShow) {
  GameController* gc = PastTheFaceWash();
  ASSERT_NE(gc, nullptr);
  // Dressed in a ready-made look, as a player would have dressed her.
  const std::string look = DataController::Instance()->_comboSetSkinData.front();
  gc->_doll->SetDollData(DataController::ConvertStringToListSkinData(look));
  UserData::SetCurrentDollSkinData(look);
  UserData::SetIsWearDirtyDress(false);  // a dress chosen takes the dirty one off
  gc->CompletedDoll();
  ASSERT_EQ(UserData::CurrentDollIndex(), 1);
  gc->ShowBattle(true);
  Battle* battle = gc->_battle.Get();
  game->AdvanceSeconds(0.6 + 6.7);  // the doll framed, then the before-and-after show
  ASSERT_TRUE(battle->IsShown() && battle->PlayerDoll()) << "the battle has set up with the player's doll";
  // The live stream (4 s), half a second, the hand-holding (0.7 s) and the first hearts (1.1 s).
  game->AdvanceSeconds(4 + 0.5 + 0.7 + 1.2);
  EXPECT_FALSE(battle->_battleUI->GetNode()->ActiveSelf()) << "no overlay";
  EXPECT_FALSE(battle->_botDollHolder->ActiveSelf()) << "no bot";
  EXPECT_EQ(battle->ScoreTicks(), 0) << "no scores";
  Shot("short");
  game->AdvanceSeconds(0.6 + 1.4 + 0.8);
  EXPECT_TRUE(battle->_nextBtn->ActiveSelf());
}

}  // namespace
