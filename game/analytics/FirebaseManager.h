#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/analytics/QN_RemoteConfig.h"
#include "game/core/QN_Singleton.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteConfigService.h"

namespace QuorinSDK {

// The analytics and remote-configuration front of the game: holds events until the service is
// ready, runs the session timers, fetches the remote switches into the preference store and says
// when they have arrived. Service answers reach it on the main thread.
class FirebaseManager : public QN_Singleton<FirebaseManager> {
 public:
  // An offline run cannot hold events without bound; past this many, new ones are dropped.
  static constexpr size_t kMaxHeldEvents = 500;
  static constexpr std::array<std::pair<const char*, int>, 6> kSessionTimers{
      {{"2m", 2}, {"5m", 5}, {"10m", 10}, {"15m", 15}, {"20m", 20}, {"30m", 30}}};
  static constexpr double kSessionTimeoutSeconds = 30 * 60;

  services::AnalyticsApp app;
  bool _isGetRemoteConfigDone = false;
  bool IsGetRemoteCollap = false;
  // Runs when "show_collap_ad" has been stored, before the next row; empty asks the app-open
  // manager for its banner check.
  std::function<void()> bannerCheck;

  static bool IsReady() { return isReady_; }
  // Raised once, after the service became ready and the held events went out.
  static inline engine::Event<> onFirebaseInitSuccess;
  // false when the first fetch failed; true once every switch has been stored.
  static inline engine::Event<bool> OnRemoteConfigFetched;

  void Start() override;

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::vector<services::EventParameter>& parameters);
  // The events held while the service is not ready, in call order.
  std::vector<std::string> HeldEventNames() const;

  const RemoteConfigData* GetRemoteConfigData(const std::string& key);
  const QN_RemoteConfig* RemoteConfig() const { return _remoteConfigData.get(); }
  // In place of the designers' asset (none: as if it were missing).
  void UseRemoteConfig(std::shared_ptr<const QN_RemoteConfig> config);

  void FetchRemoteData();
  // `done` runs once the first fetch has been handled (values may still be on their way).
  void FetchDataAsync(std::function<void()> done = {});

 private:
  struct HeldEvent {
    std::string name;
    std::vector<services::EventParameter> parameters;
  };

  bool EnsureRemoteConfig();
  void OnDependencies(services::DependencyStatus status);
  void InitializeFirebase();
  void StartSessionTimers();
  engine::Routine SessionTimer(std::string name, int minutes);
  void OnFirstFetch(services::FetchResult result, const std::function<void()>& done);
  void ReadRemoteValues();
  void StoreRemoteValues();
  void ShowAppOpenAdIfReady();
  void RunBannerCheck();

  static void RegisterReset();

  std::vector<HeldEvent> _listTempEventFirebase;
  bool warnedHeldLimit_ = false;
  std::shared_ptr<const QN_RemoteConfig> _remoteConfigData;
  bool remoteConfigTried_ = false;

  static inline bool isReady_ = false;
};

}  // namespace QuorinSDK

// The game names the SDK layer's managers unqualified.
using QuorinSDK::FirebaseManager;
