/*
 * Runs the complete game without a window, with its ad and consent settings taken from a
 * services.json that each test writes before the start. Game time then moves in explicit steps,
 * and after each step the tests ask the local ad services what is showing or has been loaded,
 * saving pictures along the way. One test declines consent and expects no ad activity, even after
 * a restart; the other walks through a banner, an interstitial, a rewarded ad and a collapsible
 * banner in a single run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/gameplay/GameController.h"
#include "services/ServiceSettings.h"
#include "services/ads/AdServices.h"
#include "services/ads/BannerStripOverlay.h"
#include "services/ads/FullScreenAdOverlay.h"
#include "services/ads/LocalMediation.h"
#include "services/ads/LocalMobileAds.h"
#include "services/consent/ConsentFormOverlay.h"
#include "services/consent/LocalConsent.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// The whole game, headless, with the ad overlays drawn into screenshots for people to look at.
class AdsScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_ads_screens");
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // The game is destroyed before its data directory is deleted, so nothing is still running on top
  // of those files.
  void TearDown() override {
    game.reset();
    fs::remove_all(dir);
  }
  // The settings must be on disk before Start; the temporary stream closes at the end of its
  // statement. A failed ASSERT here leaves just this helper, so the calling test still carries on.
  void Launch(nlohmann::json services) {
    std::ofstream(dir / "services.json") << services.dump(2);
    HarnessOptions options;
    options.dataDir = dir;
    game = std::make_unique<GameHarness>(options);
    ASSERT_TRUE(game->Start());
  }
  void Shot(const char* name) { EXPECT_TRUE(game->Screenshot(game->ArtifactPath(name))); }
  // Looked up again on each call, so no reference is carried over a Restart. The cast throws
  // std::bad_cast if another implementation is installed.
  services::LocalMediation& Mediation() {
    return dynamic_cast<services::LocalMediation&>(services::AdServices::Mediation());
  }
  services::LocalMobileAds& MobileAds() {
    return dynamic_cast<services::LocalMobileAds&>(services::AdServices::MobileAds());
  }

  fs::path dir;
  std::unique_ptr<GameHarness> game;
};

TEST_F(AdsScreens, DeclinedConsentFormStartsNoAdsAndTimeRunsAgain) {
  Launch({{"consent", {{"required", true}}}});
  game->AdvanceSeconds(1);
  auto& consent = dynamic_cast<services::LocalConsent&>(services::AdServices::Consent());
  ASSERT_TRUE(consent.Form().Visible());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Shot("ads_consent_form.png");
  engine::Rect no = services::ConsentFormOverlay::DeclineButton({450, 800});
  // Presses the middle of the button as laid out for a 450 by 800 screen, handing the point
  // straight to the form.
  consent.Form().OnPointer(true, false, {no.x + no.width / 2, no.y + no.height / 2});
  // Longer than the 16 s the next test allows for consent and loading, so ads that were going to
  // start would have done so by now.
  game->AdvanceSeconds(20);
  EXPECT_FALSE(consent.Form().Visible());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Mediation().Initialized());
  EXPECT_EQ(Mediation().InterstitialLoads(), 0);
  EXPECT_EQ(MobileAds().AppOpenLoads(), 0);

  ASSERT_TRUE(game->Restart());  // the answer is kept: no form again
  game->AdvanceSeconds(2);
  EXPECT_EQ(dynamic_cast<services::LocalConsent&>(services::AdServices::Consent()).FormsShown(), 0);
}

TEST_F(AdsScreens, FullScreenAdsAndBannersUnattended) {
  // The shipped server values, with this service's banner on.
  nlohmann::json values = services::ServiceSettings::Defaults()["remoteconfig"]["values"];
  // The patch replaces these three keys and leaves the other defaults as they are.
  values.merge_patch({{"show_collap_ad", true}, {"enable_collap_ingame", true}, {"first_open_collap_ads", 5}});
  Launch({{"mediation", {{"interstitialSeconds", 5}, {"rewardedSeconds", 8}}}, {"remoteconfig", {{"values", values}}}});
  game->AdvanceSeconds(16);  // consent, loading screen and its fallback
  AppOpenAdManager* aoa = AppOpenAdManager::Instance();
  ASSERT_TRUE(aoa && aoa->IsLoadingScreenDone);
  game->AdvanceSeconds(1.5);
  Shot("ads_banner_normal.png");

  MediationManager* mediation = MediationManager::Instance();
  mediation->ShowInterstitials(true, nullptr);
  game->AdvanceSeconds(2);
  ASSERT_TRUE(Mediation().Screen().Showing());
  Shot("ads_interstitial_countdown.png");
  game->AdvanceSeconds(4);                       // the splash fades in over 0.5 s first
  EXPECT_FALSE(Mediation().Screen().Showing());  // closed itself when the countdown ended
  EXPECT_FALSE(MediationManager::IsShowingAds());

  // Collects each answer instead of keeping the last one, so a missing reward and a repeated one
  // both fail the comparison.
  std::vector<bool> rewards;
  mediation->ShowRewarded([&](bool ok) { rewards.push_back(ok); });
  game->AdvanceSeconds(3);
  ASSERT_TRUE(Mediation().Screen().Showing());
  Shot("ads_rewarded_countdown.png");
  // 3 s + 6 s = 9 s, past the 8 s countdown set above.
  game->AdvanceSeconds(6);
  EXPECT_EQ(rewards, std::vector<bool>{true});
  EXPECT_FALSE(Mediation().Screen().Showing());

  GameController* controller = GameController::Instance();
  controller->IsIngame = true;
  aoa->ShowCollapBanner(true, BANNER_TYPE::COLLAPSIBLE);
  game->AdvanceSeconds(6.5);  // the reload at 5 s, then its load
  EXPECT_EQ(MobileAds().LastBannerRequest().extras.count("collapsible"), 1u);
  Shot("ads_banner_collapsible.png");
}

}  // namespace
