/*
 * Runs the consent flow against the local consent service and checks which callbacks fire, in what
 * order, and whether the game is left running. Run writes any stored answer and the service script
 * first, then starts UMPManager with callbacks that append to a shared list, where pause and
 * resume also set the time scale. The tests compare that list with the logged step and the stored
 * answer. Two utility tests cover the MD5 digest and the device id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/core/Time.h"
#include "game/ads/UMPManager.h"
#include "services/consent/ConsentFormOverlay.h"
#include "services/consent/LocalConsent.h"
#include "support/game/AdsSupport.h"

namespace {

class ConsentTest : public AdsFixture {
 protected:
  // The stored answer has to be on disk before InitUMP, as it stands for a choice made in an
  // earlier launch. Null leaves no such answer, and the service state alone decides the path.
  void Run(nlohmann::json consent, const char* storedAnswer = nullptr) {
    if (storedAnswer) {
      std::filesystem::create_directories(dir / "Data");
      std::ofstream(dir / "Data" / "consent.json") << nlohmann::json{{"answer", storedAnswer}}.dump();
    }
    calls.clear();
    Script({{"consent", consent}});
    ump = engine::Node::Create("UMPManager")->AddComponent<UMPManager>();
    ump->InitUMP([this] { calls.push_back("callback"); },
                 [this] {
                   calls.push_back("pause");
                   engine::Time::setTimeScale(0);
                 },
                 [this] {
                   calls.push_back("resume");
                   engine::Time::setTimeScale(1);
                 });
    StepSeconds(1);
  }
  // The cast is to a reference, so a different consent service would throw instead of giving null.
  services::LocalConsent& Consent() { return dynamic_cast<services::LocalConsent&>(services::AdServices::Consent()); }
  bool Logged(const std::string& line) { return !InfoLines(line).empty(); }

  UMPManager* ump = nullptr;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(ConsentTest, FlowPathsByServiceState) {
  struct Case {
    const char* name;
    nlohmann::json consent;
    const char* stored;
    Calls calls;
    const char* step;
  };
  // "callback" is what lets ads start. It comes in each case except the declined one, even when
  // the form fails or the device is offline. Offline also skips pause and resume, because the flow
  // stops before that stage.
  const Case cases[] = {
      {"not required", {{"required", false}}, nullptr, {"pause", "resume", "callback"}, "UMP step 4"},
      {"answered last launch", {{"required", true}}, "consent", {"pause", "resume", "callback"}, "UMP step 4"},
      {"offline", {{"required", true}, {"offline", true}}, nullptr, {"callback"}, "UMP step 2"},
      {"form fails", {{"required", true}, {"formFails", true}}, nullptr, {"pause", "resume", "callback"}, "UMP step 3"},
      {"declined last launch", {{"required", true}}, "decline", {"pause", "resume"}, "UMP step 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the fixture by hand so that files, managers and scripts from one case cannot reach
    // the next.
    TearDown();
    SetUp();
    Run(c.consent, c.stored);
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(Logged(c.step));
    EXPECT_EQ(Consent().FormsShown(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

TEST_F(ConsentTest, FormAnswersAreStoredAndDeclineStartsNoAds) {
  for (bool consented : {true, false}) {
    SCOPED_TRACE(consented);
    TearDown();
    SetUp();
    {
      // A "UMP step 4" line left from the consented pass would make the declined pass look as if
      // it had reached that step. The mutex guards the list of captured lines.
      std::lock_guard lock(linesMutex);
      lines.clear();
    }
    Run({{"required", true}});
    ASSERT_EQ(Consent().FormsShown(), 1);
    EXPECT_TRUE(Consent().Form().Visible());
    EXPECT_EQ(calls, Calls{"pause"});
    StepSeconds(2);  // the player reads; the form holds the game
    EXPECT_EQ(calls, Calls{"pause"});
    // A tap on the button, in the default window's pixels.
    engine::Vec2 screen{450, 800};
    engine::Rect button = consented ? services::ConsentFormOverlay::ConsentButton(screen)
                                    : services::ConsentFormOverlay::DeclineButton(screen);
    EXPECT_TRUE(Consent().Form().OnPointer(true, false, {button.x + button.width / 2, button.y + button.height / 2}));
    Step();
    // Both answers resume the game, but only consent goes on to the callback.
    EXPECT_EQ(calls, consented ? Calls({"pause", "resume", "callback"}) : Calls({"pause", "resume"}));
    EXPECT_EQ(Logged("UMP step 4"), consented);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    std::ifstream in(dir / "Data" / "consent.json");
    // The answer must reach the file, since the next launch reads it from there.
    EXPECT_EQ(nlohmann::json::parse(in)["answer"], consented ? "consent" : "decline");
  }
}

// With 56 bytes of text, the one-byte marker and the 8-byte length make 65, one more than a
// 64-byte block holds. The last digest is for a two-byte UTF-8 character, so the sum is taken over
// bytes.
TEST(ConsentUtility, Md5SumMatchesKnownDigests) {
  EXPECT_EQ(UMPManager::Utility::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(UMPManager::Utility::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(UMPManager::Utility::Md5Sum("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  // Padding spills into a second block at 56 bytes.
  EXPECT_EQ(UMPManager::Utility::Md5Sum(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
  EXPECT_EQ(UMPManager::Utility::Md5Sum("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

TEST_F(ConsentTest, DeviceIdIsStableUpperCaseHex) {
  std::string id = UMPManager::GetAndroidAdMobID();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{32}"))) << id;
  EXPECT_EQ(UMPManager::GetAndroidAdMobID(), id);
}

}  // namespace
