// The battle on the dress-up screen's own template: scores and bar over many seeded battles, the
// first-doll switch, the time line, the live stream's comments and countdown, the comment rows'
// emoji, the intro overlay's callback, the lines against their clips, and the doll given back.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleUI.h"
#include "game/battle/BoxChat.h"
#include "game/battle/CommentFrame.h"
#include "game/battle/FakeOnline.h"
#include "game/battle/TextValue.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/PrinceController.h"
#include "game/photos/Capture.h"
#include "support/game/GameplaySupport.h"

using namespace engine;
using gameplay_test::GameplayTest;
using gameplay_test::P;

namespace {

// Length of one step at 60 frames a second; the time checks below state their tolerance as a
// number of these.
constexpr double kFrame = 1.0 / 60;

// Runs battles on the real gameplay screen and reads the battle's own fields. Time passes only
// when a test steps it, so event times can be checked to within a few frames.
class BattleTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Build();
    // The store's scene lists as the start-up scene gives them: bot looks, comments, emoji.
    auto scene = nlohmann::json::parse(gameplay_test::ReadFile(std::filesystem::path(POMELLE_SOURCE_ASSETS) /
                                                               "Resources/DefaultData/DataControllerScene.json"));
    data->_comboSetSkinData = scene.at("_comboSetSkinData").get<std::vector<std::string>>();
    data->_commentData = scene.at("_commentData").get<std::vector<std::string>>();
    data->_listEmojiIcon = scene.at("_listEmojiIcon").get<std::vector<std::string>>();
    StartAt(P::BACK_GROUND, 2);
    // A count above one keeps the short first-doll battle out of the way, so a test gets the full
    // battle unless it changes this itself.
    UserData::SetDollCompletedCount(3);
    battle = game->_battle.Get();
    ASSERT_NE(battle, nullptr);
    doll = game->_doll.Get();
  }
  // Steps a frame at a time until `done` holds or `seconds` have passed; the seconds it took.
  template <typename F>
  double Until(F done, double seconds = 40) {
    // The condition is tested before the first step, so one that already holds costs 0 s. Running
    // out of time is not reported as a failure: the caller gets the limit back and has to check
    // the state or the time itself.
    int frames = 0;
    while (!done() && frames < seconds * 60) {
      Step();
      ++frames;
    }
    return frames * kFrame;
  }
  // One running particle system anywhere below the node is enough for the effect to count as
  // playing.
  static bool Playing(Node* effect) {
    for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>(true))
      if (p->IsPlaying()) return true;
    return false;
  }
  float BarWidth() const { return battle->_progressBar->GetNode()->Size().x; }
  // From set-up to the end of the intro overlay: the live stream, then the overlay.
  double ToOverlayEnd() {
    // The overlay is still hidden during the live stream, so waiting only for it to be hidden
    // would return at once. The first wait sees it appear, the second sees it go.
    double t = Until([&] { return battle->_battleUI->GetNode()->ActiveSelf(); });
    return t + Until([&] { return !battle->_battleUI->GetNode()->ActiveSelf(); });
  }

  Battle* battle = nullptr;
  DollController* doll = nullptr;
};

// A reference the template misses is lost without a crash; the screen's test looks for binding
// warnings, this one for the battle's pieces and the counts its code relies on.
TEST_F(BattleTest, TheBattleTemplateGivesEveryPieceItsCodeUses) {
  // ASSERT guards the pieces that later lines dereference or index, so a broken reference ends the
  // test with a message instead of a crash; EXPECT lets the remaining checks go on.
  Battle& b = *battle;
  EXPECT_EQ(b._dollHolderRoot.Get(), game->_dollHolder.Get());
  EXPECT_EQ(b._capture.Get(), game->_capture.Get());
  ASSERT_TRUE(b._shadowPlayerDoll && b._shadowPlayerDoll->IsChildOf(game->_dollHolder.Get()));
  for (Node* n : {b._dollHolder.Get(), b._botDollHolder.Get(), b._princeHolder.Get(), b._battleProgress.Get(),
                  b._nextBtn.Get(), b._vs.Get(), b._winLight.Get()})
    EXPECT_NE(n, nullptr);
  ASSERT_TRUE(b._botDoll && b._prince && b._progressBar && b._mask && b._battleUI && b._fakeOnline &&
              b._starEffect_Pref);
  EXPECT_EQ(b._listScoreFrame.size(), 2u);
  EXPECT_EQ(b._listCoreText.size(), 2u);
  EXPECT_EQ(b._listScoreTextValue.size(), 2u);
  EXPECT_EQ(b._boxChatArray.size(), 2u);
  EXPECT_EQ(b._heartProgress.size(), 2u);
  // The time line tests use effects 1 to 4 by index, so fewer than five entries would read past
  // the end.
  EXPECT_GE(b._listEffect.size(), 5u);
  EXPECT_EQ(b._listChatText.size(), 5u);
  EXPECT_EQ(b._listPlayerWinChatText.size(), 2u);
  for (auto& bubble : b._boxChatArray) ASSERT_TRUE(bubble && bubble->DescriptText() && bubble->Source());
  EXPECT_EQ(b._fakeOnline->_battle.Get(), battle);
  EXPECT_TRUE(b._fakeOnline->_comments && b._fakeOnline->_framePool && b._fakeOnline->_timeText &&
              b._fakeOnline->_dollHolder && b._fakeOnline->_commentFrameTemplate);
  BattleUI& ui = *b._battleUI;
  ASSERT_TRUE(ui._stripes && ui._vs);
  ASSERT_EQ(ui._battleControllers.size(), 2u);
  for (auto& panel : ui._battleControllers) {
    ASSERT_TRUE(panel && panel->_uiBG && panel->_icon);
    EXPECT_EQ(panel->_uiBG->AnchoredPosition().x, panel->_originPosX) << "panels start off screen";
  }
}

TEST_F(BattleTest, ScoresReachTheirFinalsOnTheFifthTickAndTheBarShowsTheBotsShareInRange) {
  // The scores are random, so a spread of fixed seeds samples the ranges while a failure stays
  // repeatable; the seed is printed with each one.
  for (uint64_t seed : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233}) {
    Random::Seed(seed);
    battle->SetUpBattle(doll);
    const auto finals = battle->PlayerMaxScore();
    EXPECT_GE(finals[0], 81) << seed;
    EXPECT_LE(finals[0], 100) << seed;
    EXPECT_GE(finals[1], 80) << seed;
    EXPECT_LE(finals[1], 90) << seed;
    // Index 0 is the player and 1 the bot. A lead of 1 to 10 points means the player wins, which
    // the victory scenes after scoring depend on.
    EXPECT_GE(finals[0] - finals[1], 1) << seed;
    EXPECT_LE(finals[0] - finals[1], 10) << seed;

    float minBar = 1e9f, maxBar = -1e9f;
    int ticks = 0;
    while (ticks < 5) {
      // The wait ends on a change of the tick count, and the check after it demands exactly one
      // more, so two ticks in one frame or a restarted count both fail.
      Until([&] { return battle->ScoreTicks() != ticks; }, 30);
      ASSERT_EQ(battle->ScoreTicks(), ticks + 1) << seed;
      ticks = battle->ScoreTicks();
      const auto s = battle->PlayerScore();
      if (ticks < 5) {
        EXPECT_LT(s[0], finals[0]) << seed << " tick " << ticks;
        EXPECT_LT(s[1], finals[1]) << seed << " tick " << ticks;
      } else {
        EXPECT_EQ(s, finals) << seed;
      }
      // The bar over the second after the tick.
      for (int f = 0; f < 55; ++f) {
        Step();
        minBar = std::min(minBar, BarWidth());
        maxBar = std::max(maxBar, BarWidth());
      }
    }
    // The limits are the bar's widths at a bot share of none and of all: 65, and 65 + 570 = 635.
    // Sampling each frame also catches an overshoot on the way to a new width.
    EXPECT_GE(minBar, 65) << seed;
    EXPECT_LE(maxBar, 635) << seed;
    // The last tick's bar movement gets another second to settle before its exact width is
    // compared. With finals of 90 and 80 that width is 65 + 570 * 80 / 170, about 333.2, below the
    // even 350.
    StepSeconds(1);
    EXPECT_NEAR(BarWidth(), Battle::BarWidth(finals[0], finals[1]), 1e-3) << seed;
    EXPECT_LT(BarWidth(), 350) << "the bot's final share is just under a half";
    EXPECT_EQ(battle->_listScoreTextValue[0]->Value(), finals[0]);
    EXPECT_EQ(battle->_listScoreTextValue[1]->Value(), finals[1]);
  }
}

// The width is 65 + 570 times the bot's part of all points. At 50:50 that is 65 + 285 = 350, and
// at 91:90 about 348.4. With no points at all the share would be 0 / 0, so that case has to give
// the even width by itself.
TEST_F(BattleTest, BarWidthFollowsTheBotsShareAndIsEvenBeforeAnyPoint) {
  struct Case {
    int player, bot;
    float width;
  } cases[] = {{0, 0, 350}, {10, 0, 65}, {0, 10, 635}, {50, 50, 350}, {91, 90, 65 + 570.0f * 90 / 181}};
  for (const Case& c : cases) EXPECT_NEAR(Battle::BarWidth(c.player, c.bot), c.width, 1e-3) << c.player << ":" << c.bot;
}

// Both conditions are needed: the third case has few enough dolls but the switch off, the fourth
// has the switch on but two dolls done, and each gets the full battle.
TEST_F(BattleTest, TheFirstDollSwitchGivesTheShortBattleOnlyWhileAtMostOneDollIsDone) {
  struct Case {
    int switchOn, completed;
    bool isShort;
  } cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, false}, {1, 2, false}};
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("first_doll_battle", c.switchOn);
    UserData::SetDollCompletedCount(c.completed);
    battle->SetUpBattle(doll);
    // The overlay and the bot are both gone again by the time Next appears, so the wait's
    // condition also notes on each frame whether they have been seen.
    bool overlay = false, bot = false;
    Until([&] {
      overlay = overlay || battle->_battleUI->GetNode()->ActiveSelf();
      bot = bot || battle->_botDollHolder->ActiveSelf();
      return battle->_nextBtn->ActiveSelf();
    });
    const std::string at = std::to_string(c.switchOn) + "/" + std::to_string(c.completed);
    ASSERT_TRUE(battle->_nextBtn->ActiveSelf()) << at;
    EXPECT_EQ(overlay, !c.isShort) << at;
    EXPECT_EQ(bot, !c.isShort) << at;
    EXPECT_EQ(battle->ScoreTicks(), c.isShort ? 0 : 5) << at;
    // A chat line index is negative until a line has been picked, so this tells whether any
    // pre-battle talk took place.
    EXPECT_EQ(battle->ChatLines()[0] >= 0, !c.isShort) << at;
    EXPECT_EQ(doll->Figure()->state()->GetCurrent(0)->Name(), "Anim3") << at << ": holding hands";
  }
}

TEST_F(BattleTest, TheTimeLineFromTheEndOfTheOverlay) {
  // A fixed seed keeps the random picks the same from run to run, so the times in the table can be
  // compared.
  Random::Seed(7);
  battle->SetUpBattle(doll);
  const double overlay = ToOverlayEnd();
  EXPECT_NEAR(overlay, 4 + 3.25, 3 * kFrame) << "the live stream and the overlay";

  Node* prince = battle->_princeHolder.Get();
  Node* bot = battle->_botDollHolder.Get();
  auto bubble = [&](int i) { return battle->_boxChatArray[static_cast<size_t>(i)]->GetNode()->ActiveSelf(); };
  // The track can be empty before the prince has any animation, so the entry is tested before its
  // name is read.
  auto chooses = [&] {
    const TrackEntry* e = battle->_prince->Figure()->state()->GetCurrent(0);
    return e && e->Name() == PrinceController::AnimationName(Configs::PRINCE_ANIM::CHOOSE);
  };
  // Times count from the end of the overlay. A walk is recognised by the figure leaving its
  // starting x, not by its node being switched on alone. Bubble 0 serves twice, for the player's
  // line at 5.4 s and the victory line at 18.6 s, so the order of the rows matters.
  struct Event {
    const char* what;
    double at;
    std::function<bool()> happened;
  } events[] = {
      {"prince walks in", 0.5, [&] { return prince->ActiveSelf() && prince->LocalPosition().x < 504.99f; }},
      {"bot walks in", 1.2, [&] { return bot->ActiveSelf(); }},
      {"bot's line", 2.4, [&] { return bubble(1); }},
      {"player's line", 5.4, [&] { return bubble(0); }},
      {"scoring", 8.4, [&] { return battle->_battleProgress->ActiveSelf() && battle->_mask->GetNode()->ActiveSelf(); }},
      {"tick 1", 9.4, [&] { return battle->ScoreTicks() == 1; }},
      {"tick 2", 10.4, [&] { return battle->ScoreTicks() == 2; }},
      {"tick 3", 11.4, [&] { return battle->ScoreTicks() == 3; }},
      {"tick 4", 12.4, [&] { return battle->ScoreTicks() == 4; }},
      {"tick 5, finals", 13.4, [&] { return battle->ScoreTicks() == 5 && battle->_winLight->ActiveSelf(); }},
      {"win sound, effect 1", 15.1,
       [&] { return !battle->_battleProgress->ActiveSelf() && Playing(battle->_listEffect[1].Get()); }},
      {"bot leaves", 16.5, [&] { return bot->LocalPosition().x > 150.5f; }},
      {"mask fades", 17.7, [&] { return !bot->ActiveSelf(); }},
      {"hand-holding", 18.4, [&] { return !battle->_mask->GetNode()->ActiveSelf(); }},
      {"victory line", 18.6, [&] { return bubble(0); }},
      {"prince chooses", 19.1, chooses},
      {"first hearts", 20.2, [&] { return Playing(battle->_listEffect[2].Get()); }},
      {"second hearts", 20.8,
       [&] { return Playing(battle->_listEffect[3].Get()) && Playing(battle->_listEffect[4].Get()); }},
      {"Next", 23.0, [&] { return battle->_nextBtn->ActiveSelf(); }},
  };
  // Each wait starts where the last one ended and t adds them up, so it stays an absolute time and
  // rounding in one row does not shift the next. An event that happens out of order returns at
  // once or times out, and either way its time is wrong.
  double t = 0;
  for (auto& e : events) {
    if (std::string(e.what) == "victory line") Until([&] { return !bubble(0); }, 0);
    t += Until(e.happened);
    // Within two frames: the table is rounded and frame waits add a hundredth or two.
    EXPECT_NEAR(t, e.at, 2 * kFrame + 1e-9) << e.what;
  }
}

TEST_F(BattleTest, TheShortTimeLineFromTheEndOfTheLiveStream) {
  PlayerPrefs::SetInt("first_doll_battle", 1);
  UserData::SetDollCompletedCount(1);
  for (auto& n : battle->_capture->_listHide) n->SetActive(false);  // as the photo left them
  battle->SetUpBattle(doll);
  // This wait looks only for the stream to be hidden, so it relies on SetUpBattle having switched
  // the stream on before it returns; otherwise it would measure 0 s.
  const double live = Until([&] { return !battle->_fakeOnline->GetNode()->ActiveSelf(); });
  EXPECT_NEAR(live, 4, 2 * kFrame);
  auto chooses = [&] {
    const TrackEntry* e = battle->_prince->Figure()->state()->GetCurrent(0);
    return e && e->Name() == PrinceController::AnimationName(Configs::PRINCE_ANIM::CHOOSE);
  };
  // The intro, the bot and the scoring are left out, so the prince chooses at 1.2 s instead of
  // 19.1 s. From there the gaps match the full battle: hearts 1.1 s and 1.7 s later, Next 3.9 s
  // later.
  struct Event {
    const char* what;
    double at;
    std::function<bool()> happened;
  } events[] = {
      {"prince comes", 0.5, [&] { return battle->_princeHolder->ActiveSelf(); }},
      {"prince chooses", 1.2, chooses},
      {"first hearts", 2.3, [&] { return Playing(battle->_listEffect[2].Get()); }},
      {"second hearts", 2.9, [&] { return Playing(battle->_listEffect[3].Get()); }},
      {"Next", 5.1, [&] { return battle->_nextBtn->ActiveSelf(); }},
  };
  double t = 0;
  for (auto& e : events) {
    t += Until(e.happened);
    EXPECT_NEAR(t, e.at, 2 * kFrame + 1e-9) << e.what;
  }
  // The photo hid the screen's controls; Next brings back all but the third.
  const auto& hidden = battle->_capture->_listHide;
  // The loop below indexes the first four entries, so a shorter list has to stop the test here.
  ASSERT_GE(hidden.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(hidden[i]->ActiveSelf(), i != 2) << i;
}

TEST_F(BattleTest, ABattleSetUpAgainMidwayStartsClean) {
  // During the entrance, the score pulse, the bot's leaving and the mask's fade.
  for (double at : {2.0, 14.0, 17.0, 18.0}) {
    battle->SetUpBattle(doll);
    ToOverlayEnd();
    // Measured from the end of the overlay as in the time line: 2 s lies between the bot's
    // entrance and its line, 14 s just after the fifth tick, 17 s while the bot leaves and 18 s
    // between the mask's fade and the hand-holding.
    StepSeconds(at);
    battle->SetUpBattle(doll);
    bool burst = false;
    // The stream lasts 4 s, so nothing of the new battle's own scenes can show in these 3 s. A
    // leftover from the old one can: set up again at 14 s, its win burst due at 15.1 s would come
    // 1.1 s into this loop.
    for (int f = 0; f < 3 * 60; ++f) {  // still in the live stream
      Step();
      burst = burst || Playing(battle->_listEffect[1].Get());
    }
    EXPECT_FALSE(burst) << at << ": the last battle's win burst";
    EXPECT_EQ(battle->_dollHolder->LocalPosition().x, 0) << at << ": the last battle's hand-holding";
    // The new set-up must take the doll from wherever the broken-off battle had put it and hand it
    // to the live stream again.
    EXPECT_TRUE(doll->node().IsChildOf(battle->_fakeOnline->_dollHolder.Get())) << at;
    for (Node* n : {battle->_princeHolder.Get(), battle->_botDollHolder.Get(), battle->_mask->GetNode(),
                    battle->_winLight.Get(), battle->_battleProgress.Get(), battle->_nextBtn.Get()})
      EXPECT_FALSE(n->ActiveSelf()) << at << " " << n->Name();
    EXPECT_EQ(battle->ScoreTicks(), 0) << at;
    // The score frame pulses after the last tick, so an interrupted pulse would leave a scale
    // other than 1 for the next battle to start from.
    EXPECT_EQ(battle->_listScoreFrame[0]->LocalScale().x, 1) << at;
  }
}

TEST_F(BattleTest, TheTwoPreBattleLinesDifferAndTheBotIsDressedFromTheReadyLooks) {
  UserData::SetIsWearDirtyDress(false);  // else a figure reports no dress at all
  const std::set<std::string> looks(data->_comboSetSkinData.begin(), data->_comboSetSkinData.end());
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    Random::Seed(seed);
    battle->SetUpBattle(doll);
    // The bot is dressed within SetUpBattle itself, so its look can be read without stepping. Its
    // parts are joined back into the string form the list of looks uses.
    EXPECT_TRUE(looks.count(DataController::ConvertListToStringSkinData(battle->_botDoll->GetDollData()))) << seed;
    // Lines are picked during the battle, not at set-up, so the test waits until the second index
    // is set before it compares the two.
    Until([&] { return battle->ChatLines()[1] >= 0; });
    EXPECT_NE(battle->ChatLines()[0], battle->ChatLines()[1]) << seed;
  }
  // With no looks to choose from, the bot must fall back to the built-in one instead of drawing
  // from an empty list.
  data->_comboSetSkinData.clear();
  battle->SetUpBattle(doll);
  EXPECT_EQ(DataController::ConvertListToStringSkinData(battle->_botDoll->GetDollData()), Battle::kFallbackBotSkin);
}

// A line's text is whole 0.9 s before its clip ends; both must fit the time its bubble has.
TEST_F(BattleTest, EveryLineIsWholeAndSpokenBeforeItsBubbleLeaves) {
  struct Line {
    std::string text;
    std::shared_ptr<AudioClip> clip;
    double window;  // seconds from the line's start until its bubble leaves or the next line comes
  };
  std::vector<Line> lines;
  // Both screens load their clips when they first wake.
  battle->Show(true);
  PrinceDrama* drama = game->_princeDrama.Get();
  // Switching the drama on and straight off again is enough to wake it, and no frame is stepped,
  // so its scene does not play.
  drama->GetNode()->SetActive(true);
  drama->GetNode()->SetActive(false);
  // Texts and clips are paired by index below, so lists of different length would read past an end
  // or match a line with the wrong voice.
  ASSERT_EQ(battle->_listChatAudio.size(), battle->_listChatText.size());
  ASSERT_EQ(battle->_listPlayerWinChatAudio.size(), battle->_listPlayerWinChatText.size());
  for (size_t i = 0; i < battle->_listChatText.size(); ++i)
    lines.push_back({battle->_listChatText[i], battle->_listChatAudio[i], 3.0});
  // The victory bubble waits for its clip.
  for (size_t i = 0; i < battle->_listPlayerWinChatText.size(); ++i) {
    // A missing clip is stored with a window of 0 instead of being dereferenced; the null check in
    // the loop below then reports it together with its text.
    auto clip = battle->_listPlayerWinChatAudio[i];
    lines.push_back({battle->_listPlayerWinChatText[i], clip, clip ? clip->Length() + 0.3 : 0});
  }
  // The prince's face-wash lines: the second replaces the first after 2.3 s, and he turns and
  // walks off with his bubble 1 s after the second.
  ASSERT_EQ(drama->_listChatText.size(), 2u);
  ASSERT_EQ(drama->_listChatAudio.size(), 2u);
  lines.push_back({drama->_listChatText[0], drama->_listChatAudio[0], 2.3});
  lines.push_back({drama->_listChatText[1], drama->_listChatAudio[1], 1.0});
  ASSERT_GE(battle->_listChatText.size(), 2u);
  ASSERT_GE(battle->_listPlayerWinChatText.size(), 1u);
  for (const Line& l : lines) {
    ASSERT_NE(l.clip, nullptr) << l.text;
    const double length = l.clip->Length();
    EXPECT_LE(length, l.window + 1e-3) << l.text << ": the voice runs past its bubble";
    // Typing ends BoxChat::kLeadOut before the clip does, and the rest of the clip is its spoken
    // tail. The check after this bounds the speed: a clip 1 s longer than the lead-out has 60
    // typing frames, so it passes with up to 183 UTF-16 units, three a frame plus a slack of
    // three.
    EXPECT_LT(length - BoxChat::kLeadOut, l.window) << l.text << ": the text is cut off";
    // Not typed in a blink either: at most three letters a frame.
    EXPECT_GE((length - BoxChat::kLeadOut) * 60 * 3, BoxChat::Utf16Length(l.text) - 3) << l.text;
  }
}

TEST_F(BattleTest, TheIntroOverlayCallsBackOnceAfterItsRunAndHidesItself) {
  BattleUI* ui = battle->_battleUI.Get();
  battle->Show(true);
  ui->GetNode()->SetActive(true);
  // Each run gets its own counter, so a callback kept from the first run would show as first
  // reaching 2 during the second.
  int first = 0, second = 0;
  ui->SetUpBattleUI([&] { ++first; });
  const double t = Until([&] { return first > 0; }, 5);
  EXPECT_NEAR(t, 3.25, 3 * kFrame);
  EXPECT_FALSE(ui->GetNode()->ActiveSelf());
  EXPECT_EQ(ui->_stripes->color.a, 0) << "the stripes end transparent";
  // The overlay switches itself off when it ends, so the caller has to switch it on again before
  // each run.
  ui->GetNode()->SetActive(true);
  ui->SetUpBattleUI([&] { ++second; });
  // Four seconds go past the 3.25 s run, which leaves time for a second call of the same callback
  // to show up.
  StepSeconds(4);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The same battle set-up, with the checks aimed at the live stream that opens it.
class LiveTest : public BattleTest {
 protected:
  FakeOnline* live() const { return battle->_fakeOnline.Get(); }
};

TEST_F(LiveTest, CommentsCycleThroughEveryTextBeforeRepeating) {
  struct Case {
    std::vector<std::string> texts;
  } cases[] = {{{"So cute!"}}, {{"A", "B", "C"}}, {{"A", "B", "C", "D", "E"}}};
  for (const Case& c : cases) {
    live()->SetCommentTexts(c.texts);
    battle->SetUpBattle(doll);
    // The stream ends by itself at 4 s, so the 6 s limit only matters when it hangs.
    Until([&] { return live()->IsDoneEffect(); }, 6);
    const auto& shown = live()->ShownComments();
    ASSERT_GT(shown.size(), c.texts.size()) << "enough comments to repeat";
    // The shown comments are cut into groups as long as the text list, and an incomplete last
    // group is left out. With 5 texts and 12 comments, 0 to 4 and 5 to 9 are compared while 10 and
    // 11 are not.
    for (size_t start = 0; start + c.texts.size() <= shown.size(); start += c.texts.size()) {
      // A multiset ignores the order within a group but still counts repeats, so a cycle may be
      // shuffled yet has to contain each text exactly once.
      std::multiset<std::string> cycle(shown.begin() + static_cast<long>(start),
                                       shown.begin() + static_cast<long>(start + c.texts.size()));
      EXPECT_EQ(cycle, std::multiset<std::string>(c.texts.begin(), c.texts.end())) << "cycle at " << start;
    }
  }
}

TEST_F(LiveTest, TheStreamStartsAfterItsDelayAndTheCountdownNeverGoesBelowZero) {
  battle->SetUpBattle(doll);
  EXPECT_TRUE(doll->node().IsChildOf(live()->_dollHolder.Get()));
  // A label is stored only when it differs from the last one, together with the time it appeared,
  // so the list records changes and not frames.
  std::vector<std::pair<double, std::string>> labels;
  double t = 0, firstComment = -1;
  while (!live()->IsDoneEffect() && t < 6) {
    const std::string& s = live()->_timeText->text;
    if (labels.empty() || labels.back().second != s) labels.push_back({t, s});
    EXPECT_GE(live()->CountDownTime(), 0);
    if (firstComment < 0 && !live()->ShownComments().empty()) firstComment = t;
    Step();
    t += kFrame;
  }
  EXPECT_NEAR(firstComment, 0.8, 2 * kFrame);
  EXPECT_NEAR(t, 4, 2 * kFrame) << "the stream stops at 4 s";
  ASSERT_EQ(labels.size(), 4u);
  const char* expected[] = {"0:3", "0:2", "0:1", "Done"};
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].second, expected[i]);
    // Label i is due at second i, which puts "Done" at 3 s. The stream itself goes on to 4 s, so
    // the countdown reaches zero a full second before the stream closes.
    EXPECT_NEAR(labels[i].first, static_cast<double>(i), 2 * kFrame) << expected[i];
  }
  EXPECT_EQ(live()->CountDownTime(), 0);
  EXPECT_FALSE(live()->GetNode()->ActiveSelf());
  EXPECT_EQ(live()->_comments->ChildCount(), 0) << "every row back in the pool";
  // The doll was under the stream's holder at the start; by the frame the stream reports done, it
  // must already hang under the battle's own holder.
  EXPECT_EQ(doll->node().Parent(), battle->_dollHolder.Get()) << "the battle has the doll";
}

TEST_F(LiveTest, ThePoolIsMadeOnceAndGrowsWhenAStreamNeedsMoreRows) {
  live()->SetCommentTexts({"Hi"});
  battle->SetUpBattle(doll);
  EXPECT_EQ(live()->_framePool->ChildCount(), 16);
  auto stream = [&] {
    // Keeps the highest number of rows on show at once. This is what the pool has to cover, since
    // rows return to it when the stream ends.
    int most = 0;
    Until(
        [&] {
          most = std::max(most, live()->_comments->ChildCount());
          return live()->IsDoneEffect();
        },
        6);
    return most;
  };
  const int first = stream();
  // The pool is cut to two rows below, so a stream that needs no more than two would not show any
  // growth.
  ASSERT_GT(first, 2);
  EXPECT_EQ(live()->NumberFrame(), 16);
  EXPECT_EQ(live()->_framePool->ChildCount(), 16) << "every row back";
  // A pool with two rows left: the next stream makes the rest on demand, and keeps them.
  while (live()->_framePool->ChildCount() > 2) DestroyImmediate(live()->_framePool->GetChild(0));
  battle->SetUpBattle(doll);
  EXPECT_EQ(live()->_framePool->ChildCount(), 2) << "a pool with rows is not made again";
  const int second = stream();
  ASSERT_GT(second, 2);
  // NumberFrame counts rows ever made, so destroying some does not lower it. If the second stream
  // needs 6 rows with 2 in the pool, 4 are added: the count becomes 20 while the pool ends up with
  // 6.
  EXPECT_EQ(live()->NumberFrame(), 16 + second - 2);
  EXPECT_EQ(live()->_framePool->ChildCount(), second) << "the new rows stay in the pool";
  EXPECT_EQ(live()->_comments->ChildCount(), 0);
}

// Fills single comment rows directly, without running a stream, so the random icon choice can be
// tried over many seeds in one test.
class CommentRowTest : public BattleTest {
 protected:
  CommentFrame* MakeRow() {
    return InstantiateAs<CommentFrame>(*Resources::LoadTemplate("UI/Battle/CommentFrame"), canvas);
  }
  // The sprites are shared pointers, and the tests below compare them by identity, not by picture
  // content.
  std::vector<std::shared_ptr<Sprite>> Emoji(int n) const {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int i = 0; i < n; ++i) out.push_back(data->EmojiIcon(i));
    return out;
  }
};

TEST_F(CommentRowTest, ThreePicturesGiveAThreeIconRowOfAllThree) {
  CommentFrame* row = MakeRow();
  ASSERT_NE(row, nullptr);
  const auto three = Emoji(3);
  int full = 0;
  // A row draws one to three icons at random, so one seed would not be sure to reach the full row;
  // the counter checks that at least one of the forty did.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    row->SetInfoCommentFrame("Slay!", three);
    auto icons = row->IconSprites();
    ASSERT_GE(icons.size(), 1u);
    ASSERT_LE(icons.size(), 3u);
    // A set drops duplicates, so an equal size means that no icon was drawn twice for the row.
    EXPECT_EQ(std::set<std::shared_ptr<Sprite>>(icons.begin(), icons.end()).size(), icons.size()) << "all different";
    const int score = std::stoi(row->_scoreText->text);
    EXPECT_GE(score, 95);
    EXPECT_LE(score, 600);
    if (icons.size() == 3) {
      ++full;
      EXPECT_EQ(std::set<std::shared_ptr<Sprite>>(icons.begin(), icons.end()),
                std::set<std::shared_ptr<Sprite>>(three.begin(), three.end()));
    }
  }
  EXPECT_GT(full, 0) << "some seed draws three icons";
}

TEST_F(CommentRowTest, AReusedRowShowsOnlyItsNewIcons) {
  CommentFrame* row = MakeRow();
  const auto all = Emoji(8);
  uint64_t seed = 1;
  // The number of icons cannot be asked for, so the row is refilled with new seeds until it has
  // the wanted count. The seed carries on between calls, so the second search does not go over the
  // same draws.
  auto fillUntil = [&](size_t count, const std::string& text) {
    do {
      Random::Seed(seed++);
      row->SetInfoCommentFrame(text, all);
    } while (row->IconSprites().size() != count);
  };
  fillUntil(3, "first");
  fillUntil(1, "second");
  // The row had three icons before, and no frame is stepped after the refill, so the old ones must
  // leave the parent immediately for the count to be 1.
  EXPECT_EQ(row->_icons->ChildCount(), 1);
  EXPECT_EQ(row->_commentText->text, "second");
}

TEST_F(BattleTest, TheDollComesBackToTheGameplayHolderAtItsPlaceAndScaleAfterTheBattle) {
  Node* holder = game->_dollHolder.Get();
  // Place, scale and sibling index are read before the battle moves the doll under other parents,
  // so the end state is compared with real values and not with assumed defaults.
  const Vec3 pos = doll->node().LocalPosition(), scale = doll->node().LocalScale();
  const int index = doll->node().GetSiblingIndex();
  ASSERT_EQ(index, 1);
  battle->SetUpBattle(doll);
  // The shadow stays behind in the gameplay holder, so it has to be hidden while the doll is away
  // and shown again on return.
  EXPECT_FALSE(battle->_shadowPlayerDoll->ActiveSelf());
  Until([&] { return battle->_nextBtn->ActiveSelf(); });
  battle->OnClickNext();  // no cover in this fixture: the next doll starts at once
  EXPECT_EQ(doll->node().Parent(), holder);
  EXPECT_EQ(doll->node().GetSiblingIndex(), index);
  EXPECT_EQ(doll->node().LocalPosition(), pos);
  EXPECT_EQ(doll->node().LocalScale(), scale);
  EXPECT_TRUE(battle->_shadowPlayerDoll->ActiveSelf());
  EXPECT_FALSE(battle->IsShown());
}

TEST_F(BattleTest, GoingHomeFromABattleGivesTheDollBack) {
  Node* holder = game->_dollHolder.Get();
  // The doll moves out while a battle runs, so the usual number of children is taken first and
  // must be back after each trip home.
  const int children = holder->ChildCount();
  for (double at : {1.0, 12.0, 24.0}) {  // live stream, scoring, waiting for Next
    game->ShowBattle(true);
    StepSeconds(0.7);  // the doll framed, then the battle
    ASSERT_EQ(battle->PlayerDoll(), doll);
    EXPECT_EQ(holder->ChildCount(), 3) << "the holder's test for a doll lent to the battle";
    StepSeconds(at);
    game->BackToHome();
    Step();
    EXPECT_EQ(doll->node().Parent(), holder) << at;
    EXPECT_EQ(holder->ChildCount(), children) << at;
    EXPECT_FALSE(battle->IsShown()) << at;
    // Taken after going home: a stream still running out of sight could need new rows and raise
    // the number. The 5 s that follow are longer than a whole 4 s stream.
    const int rows = battle->_fakeOnline->NumberFrame();
    StepSeconds(5);
    EXPECT_TRUE(battle->_fakeOnline->IsDoneEffect()) << at << ": no stream behind the home screen";
    EXPECT_EQ(battle->_fakeOnline->NumberFrame(), rows) << at;
    // Leaves the home screen and sets up gameplay again, so the next pass starts a new battle from
    // a normal state.
    game->SetUpGamePlay();
  }
}

}  // namespace
