/*
 * Drives the ad managers frame by frame without the whole application. A test calls Setup first,
 * to store the switches and script the services, then AddManagers to build the components on the
 * world, and then moves time with Step or StepSeconds. Overlays and the game share that clock, but
 * a suspending overlay holds the game still. Results come back from the files under Data through
 * Lines and Named, or from the captured log through InfoLines.
 */
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Overlay.h"
#include "game/ads/AdMobBanner.h"
#include "game/ads/AdsScreens.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/QN_RemoteConfig.h"
#include "game/gameplay/GameController.h"
#include "services/ads/AdServices.h"
#include "services/ads/FullScreenAdOverlay.h"
#include "services/ads/LocalMediation.h"
#include "services/ads/LocalMobileAds.h"
#include "support/game/SdkFixture.h"

// The ad managers on a bare world with the local ad services, the designers' switches, a
// recorded loading-screen end and a loop step that runs overlays as the application does.
class AdsFixture : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    services::AdServices::Reset();
    // May run before AddManagers, when aoa is still null; the call is counted either way.
    AdsScreens::SetDoneLoading([this] {
      ++doneLoading;
      if (aoa) aoa->_isForceLoad = true;
    });
  }
  void TearDown() override {
    // The world goes first, so the components are torn down while the ad services are still there.
    world.reset();
    services::AdServices::Reset();
    SdkFixture::TearDown();
  }

  // The designers' switches, with `values` both on the remote server and already stored, so a
  // fetch keeps them in force; `ads` overrides the fast ad-service settings. The rating offer is
  // off unless a test turns it on.
  void Setup(std::map<std::string, int> values, nlohmann::json ads = nlohmann::json::object()) {
    using T = QuorinSDK::RemoteConfigData::DATA_TYPE;
    std::vector<QuorinSDK::RemoteConfigData> rows = {{"ads_interval", T::NUMBER, "30"},
                                                     {"inter_delay_time", T::NUMBER, "0"},
                                                     {"resume_ads", T::BOOLEAN, "true"},
                                                     {"resume_open_ad", T::BOOLEAN, "false"},
                                                     {"show_open_ads", T::BOOLEAN, "true"},
                                                     {"show_open_ads_first_open", T::BOOLEAN, "false"},
                                                     {"enable_banner_ads", T::BOOLEAN, "true"},
                                                     {"show_collap_ad", T::BOOLEAN, "true"},
                                                     {"enable_collap_ingame", T::BOOLEAN, "true"},
                                                     {"first_open_collap_ads", T::NUMBER, "5"},
                                                     {"time_reload_collap_ad", T::NUMBER, "30"},
                                                     {"rating_popup", T::BOOLEAN, "false"},
                                                     {"rating_location", T::NUMBER, "2"},
                                                     {"first_doll_battle", T::BOOLEAN, "true"}};
    nlohmann::json server = nlohmann::json::object();
    for (const auto& row : rows) {
      // A value passed by the test wins; otherwise the row's text is converted, "true" to 1 and
      // "30" to 30. A name in `values` that has no row here is ignored.
      int v = values.count(row.VariableName) ? values[row.VariableName]
              : row.Type == T::BOOLEAN       ? (row.DefaultValue == "true")
                                             : std::stoi(row.DefaultValue);
      // The server gets a JSON boolean for switches, true only for 1, while the stored preference
      // is always an int.
      server[row.VariableName] = row.Type == T::BOOLEAN ? nlohmann::json(v == 1) : nlohmann::json(v);
      engine::PlayerPrefs::SetInt(row.VariableName, v);
    }
    nlohmann::json doc = {
        {"mediation", {{"initLatency", 0.1}, {"loadLatency", 0.2}, {"interstitialSeconds", 2}, {"rewardedSeconds", 3}}},
        {"mobileads", {{"initLatency", 0.1}, {"loadLatency", 0.2}, {"appOpenSeconds", 2}}},
        {"remoteconfig", {{"values", server}}}};
    // Merges key by key: {"mediation": {"loadLatency": 5}} changes that one delay and keeps the
    // other mediation settings, and a null removes a key.
    doc.merge_patch(ads);
    Script(doc);
    firebase = AddFirebase(Asset(rows));
  }
  void AddManagers() {
    mediation = engine::Node::Create("MediationManager")->AddComponent<MediationManager>();
    banner = engine::Node::Create("AdMobBanner")->AddComponent<AdMobBanner>();
    aoa = engine::Node::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
    aoa->_admobBanner = engine::Ref<AdMobBanner>(banner);
    game = GameController::Instance();
    Step(1);
  }
  // One loop step: overlays, then a game frame unless an overlay suspends it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Loops over a copy, since an overlay's Update may change the stack.
      for (engine::Overlay* o : std::vector<engine::Overlay*>(engine::OverlayStack::All())) o->Update(1.0 / 60);
      // Asked after the overlays have run, so one that stops suspending during its Update lets the
      // game move in the same step.
      if (!engine::OverlayStack::GameSuspended()) world->Step(1.0 / 60);
    }
  }
  // Rounds to the nearest frame: 0.33 s is 19.8 frames and gives 20, where plain truncation would
  // give 19.
  void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  // Lets the full-screen ad run out and closes it as a player would.
  void WatchAndClose() {
    // Chosen once, because FullScreen could switch to the other service's screen as soon as this
    // one stops showing.
    auto& screen = FullScreen();
    // Gives up after 1800 steps, 30 seconds, so an ad that never runs out cannot hang the test;
    // the close is requested regardless.
    for (int i = 0; i < 60 * 30 && screen.Remaining() > 0; ++i) Step();
    screen.RequestClose();
    Step();
  }
  services::LocalMediation& Mediation() {
    // Throws std::bad_cast if the active service is not the local one.
    return dynamic_cast<services::LocalMediation&>(services::AdServices::Mediation());
  }
  services::LocalMobileAds& MobileAds() {
    return dynamic_cast<services::LocalMobileAds&>(services::AdServices::MobileAds());
  }
  services::FullScreenAdOverlay& FullScreen() {
    // Falls back to the mobile ads screen even when neither is showing, so callers should check
    // Showing where that matters.
    return Mediation().Screen().Showing() ? Mediation().Screen() : MobileAds().Screen();
  }
  int Count(const std::vector<std::string>& names, const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  // Kept in the order written: parameter order matters.
  std::vector<nlohmann::ordered_json> Lines(const char* file) const {
    // Pending writes must reach the disk before the file is read back.
    services::Services::Flush();
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / "Data" / file);
    // One JSON object per line; a missing file gives an empty list, and a malformed line throws.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  std::vector<nlohmann::ordered_json> Named(const char* file, const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& line : Lines(file)) {
      // A line without a name reads as null here and is left out.
      if (line["name"] == name) out.push_back(line);
    }
    return out;
  }
  static std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
  }
  std::vector<std::string> InfoLines(const std::string& part) const {
    // Held for the whole scan, so logging on another thread cannot change the list midway. Lines
    // of every level are matched, by text alone.
    std::lock_guard lock(linesMutex);
    std::vector<std::string> out;
    for (const auto& [level, text] : lines) {
      if (text.find(part) != std::string::npos) out.push_back(text);
    }
    return out;
  }

  // Borrowed pointers, not to be deleted here: Setup fills firebase, AddManagers the other four,
  // and they are not valid after TearDown resets the world.
  FirebaseManager* firebase = nullptr;
  MediationManager* mediation = nullptr;
  AdMobBanner* banner = nullptr;
  AppOpenAdManager* aoa = nullptr;
  GameController* game = nullptr;
  int doneLoading = 0;
};
