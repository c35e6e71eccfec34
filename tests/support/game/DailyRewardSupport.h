#pragma once
// The whole game on the home screen with the daily-reward popup at hand: quick rewarded ads with
// a chosen fill, no other full-screen ads, and the frozen wall clock.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Overlay.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"
#include "game/ui/DailyReward.h"
#include "game/ui/DailyRewardClock.h"
#include "game/ui/DailyRewardItem.h"
#include "game/ui/Toast.h"
#include "services/ads/AdServices.h"
#include "services/ads/FullScreenAdOverlay.h"
#include "services/ads/LocalMediation.h"
#include "support/game/HomeSupport.h"

namespace daily_test {

using namespace home_test;

inline const std::string kPopup = "GameManager/Canvas/PopupParent/DailyReward/Panel/";

class DailyRewardTest : public HomeTest {
 protected:
  virtual double FillRate() const { return 1; }
  void SetUp() override {
    std::filesystem::create_directories(game.DataDir());
    nlohmann::json s = {{"analytics", {{"checkLatency", 0.1}}},
                        {"mediation", {{"fillRate", FillRate()}, {"loadLatency", 0.2}, {"rewardedSeconds", 2}}},
                        {"mobileads", {{"fillRate", 0}}}};
    std::ofstream(game.DataDir() / "services.json") << s.dump(2);
    HomeTest::SetUp();
  }

  static std::string At(std::chrono::seconds fromNow) {
    return DailyRewardClock::Format(engine::WallClock::Now() + fromNow);
  }

  DailyReward* Show() {
    UIManager::Instance()->ShowDailyReward();
    game.AdvanceSeconds(0.5);  // scaled in
    return UIManager::Instance()->CurrentDailyReward();
  }
  bool TapPopup(const std::string& path) { return game.Tap(kPopup + path); }

  // One letter a day: T claimed (ticked), C covered, o open to claim.
  static std::string Tiles(const DailyReward& popup) {
    std::string out;
    for (auto& tile : popup._listDailyRewardItems) {
      out += !tile ? '?' : tile->IsTicked() ? (tile->IsCovered() ? '!' : 'T') : tile->IsCovered() ? 'C' : 'o';
    }
    return out;
  }
  static bool ButtonsShown(const DailyReward& popup) {
    bool all = !popup._listBtn.empty();
    for (auto& b : popup._listBtn) all = all && b && b->ActiveSelf();
    return all;
  }

  services::LocalMediation& Mediation() {
    return dynamic_cast<services::LocalMediation&>(services::AdServices::Mediation());
  }
  bool WaitForRewarded() {
    for (int i = 0; i < 10 * 60 && !Mediation().IsRewardedVideoAvailable(); ++i) game.AdvanceFrames(1);
    return Mediation().IsRewardedVideoAvailable();
  }
  // Watches the rewarded ad on screen to its end and closes it.
  void WatchAndClose() {
    auto& screen = Mediation().Screen();
    for (int i = 0; i < 30 * 60 && screen.Showing() && screen.Remaining() > 0; ++i) game.AdvanceFrames(1);
    screen.RequestClose();
    game.AdvanceFrames(2);
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (Toast* t : UIManager::Instance()->GetNode()->GetComponentsInChildren<Toast>()) {
      out.push_back(t->_text ? t->_text->text : "");
    }
    return out;
  }
};

}  // namespace daily_test
