/*
 * Control passes from Start through the dependency check to InitializeFirebase, which replays the
 * held events and begins the first fetch. OnFirstFetch handles that answer and starts a second
 * fetch, whose activation leads to StoreRemoteValues, where the switches reach the preferences
 * that QN_Data reads. Readiness and the two events are static and shared beyond one instance,
 * while the held events and the configuration belong to the instance. Service callbacks go through
 * a Ref, because the manager may be gone when they arrive.
 */
#include "game/analytics/FirebaseManager.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/analytics/QN_Data.h"
#include "game/analytics/QN_Utils.h"
#include "game/analytics/SDKManager.h"
#include "services/EventStamp.h"
#include "services/Services.h"

POMELLE_REGISTER_COMPONENT(FirebaseManager)

using engine::PlayerPrefs;
using services::Services;

namespace QuorinSDK {
void FirebaseManager::RegisterReset() {
  // The static local registers the handler once, however many times Start runs. The handler is
  // needed because static members outlive the component.
  static const bool registered = [] {
    engine::StaticState::OnReset([] {
      isReady_ = false;
      onFirebaseInitSuccess.Clear();
      OnRemoteConfigFetched.Clear();
    });
    return true;
  }();
  (void)registered;
}

bool FirebaseManager::EnsureRemoteConfig() {
  // Loaded on first need as well as at start, so a switch read by a manager that starts earlier
  // already sees the designers' defaults and stored values.
  if (!remoteConfigTried_) {
    // Set before loading, so a missing configuration is looked for once and not on each lookup.
    remoteConfigTried_ = true;
    _remoteConfigData = QN_RemoteConfig::Load();
  }
  return _remoteConfigData != nullptr;
}

void FirebaseManager::Start() {
  RegisterReset();
  // The flag is static and may still be true from an earlier instance; events logged from here on
  // are held until this instance's own check succeeds.
  isReady_ = false;
  if (EnsureRemoteConfig())
    QN_Utils::Log("Remote Config setup success");
  else
    QN_Utils::Log("Remote Config not set", LogType::Warning);

  engine::Ref<FirebaseManager> self(this);
  Services::Analytics().CheckAndFixDependencies([self](services::DependencyStatus status) {
    if (FirebaseManager* m = self.Get()) m->OnDependencies(status);
  });
}

void FirebaseManager::OnDependencies(services::DependencyStatus status) {
  // On this path readiness stays false: events remain held up to the limit, no session timer
  // starts and no remote values are fetched.
  if (status != services::DependencyStatus::Available) {
    QN_Utils::Log(
        std::string("Could not resolve all analytics dependencies: ") + services::DependencyStatusName(status),
        LogType::Warning);
    return;
  }
  app = Services::Analytics().DefaultApp();
  // Must come before the success event, so that whatever subscribers log follows the held events.
  InitializeFirebase();
  StartSessionTimers();
  if (onFirebaseInitSuccess.HasSubscribers()) onFirebaseInitSuccess.Invoke();
}

void FirebaseManager::InitializeFirebase() {
  // Must be true before the replay below, or LogEvent would put each event back on the held list.
  isReady_ = true;
  // Sent once; nothing is held after this, so the list has no further use.
  std::vector<HeldEvent> held = std::move(_listTempEventFirebase);
  _listTempEventFirebase.clear();
  for (const HeldEvent& e : held) LogEvent(e.name, e.parameters);
  Services::RemoteConfig().SetDefaults({{"draw_theme", 1}});
  Services::Analytics().SetSessionTimeout(kSessionTimeoutSeconds);
  FetchRemoteData();
}

void FirebaseManager::StartSessionTimers() {
  for (const auto& [name, minutes] : kSessionTimers) StartRoutine(SessionTimer(name, minutes));
}

// The name is taken by value because the routine outlives the call; a reference to the caller's
// temporary string would dangle after the wait.
engine::Routine FirebaseManager::SessionTimer(std::string name, int minutes) {
  // Minutes become seconds: the "5m" entry waits 5 * 60 = 300 and then sends "session_5m". The
  // timers run side by side, counted from the moment analytics became ready, not from launch.
  co_await engine::Wait(minutes * 60.0);
  SDKManager::AddTrackingEvent("session_" + name);
}

void FirebaseManager::LogEvent(const std::string& name) { LogEvent(name, {}); }

void FirebaseManager::LogEvent(const std::string& name, const std::vector<services::EventParameter>& parameters) {
  if (isReady_) {
    Services::Analytics().LogEvent(name, parameters);
    QN_Utils::LogDebug("Log event: " + name);
    return;
  }
  if (_listTempEventFirebase.size() >= kMaxHeldEvents) {
    if (!warnedHeldLimit_) {
      QN_Utils::Log("Analytics not ready; " + std::to_string(kMaxHeldEvents) + " events held, dropping later ones",
                    LogType::Warning);
      // The warning is given once per instance, not for each dropped event.
      warnedHeldLimit_ = true;
    }
    return;
  }
  _listTempEventFirebase.push_back({name, parameters});
}

std::vector<std::string> FirebaseManager::HeldEventNames() const {
  std::vector<std::string> names;
  for (const HeldEvent& e : _listTempEventFirebase) names.push_back(e.name);
  return names;
}

// Null means either that no configuration is loaded or that it has no row for the key; callers
// must test for it.
const RemoteConfigData* FirebaseManager::GetRemoteConfigData(const std::string& key) {
  return EnsureRemoteConfig() ? _remoteConfigData->Find(key) : nullptr;
}

void FirebaseManager::FetchRemoteData() { FetchDataAsync(); }

void FirebaseManager::FetchDataAsync(std::function<void()> done) {
  QN_Utils::LogDebug("Fetching data...");
  engine::Ref<FirebaseManager> self(this);
  Services::RemoteConfig().Fetch(0, [self, done = std::move(done)](services::FetchResult result) {
    if (FirebaseManager* m = self.Get()) m->OnFirstFetch(result, done);
  });
}

void FirebaseManager::OnFirstFetch(services::FetchResult result, const std::function<void()>& done) {
  // A fault is announced at once, but the work below still goes on, so subscribers may hear false
  // and later true. A cancelled fetch is not announced.
  if (!result.cancelled && result.faulted && OnRemoteConfigFetched.HasSubscribers())
    OnRemoteConfigFetched.Invoke(false);
  services::RemoteConfigService& remote = Services::RemoteConfig();
  services::ConfigInfo info = remote.Info();
  switch (info.lastFetchStatus) {
    case services::LastFetchStatus::Success:
      // This activation only logs; copying values into the preferences is left to
      // StoreRemoteValues.
      remote.Activate([](bool) {
        services::ConfigInfo now = Services::RemoteConfig().Info();
        QN_Utils::LogDebug("Remote data loaded and ready (last fetch time " +
                           services::EventStamp::Format(now.fetchTime) + ").");
      });
      break;
    case services::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled) {
        QN_Utils::LogDebug("Fetch throttled until " + services::EventStamp::Format(info.throttledEndTime));
      } else {
        QN_Utils::LogDebug("Fetch failed for unknown reason");
      }
      break;
    case services::LastFetchStatus::Pending:
      QN_Utils::LogDebug("Latest Fetch call still pending.");
      break;
  }
  // Taken before the calls below, since showing an ad may run code that destroys this manager;
  // done is then skipped.
  engine::Ref<FirebaseManager> self(this);
  ReadRemoteValues();
  // Marks the first answer as handled, whatever its result. The switches may not be stored yet,
  // because ReadRemoteValues only starts another fetch.
  _isGetRemoteConfigDone = true;
  ShowAppOpenAdIfReady();
  if (done && self) done();
}

void FirebaseManager::ShowAppOpenAdIfReady() {
  AppOpenAdManager* ads = AppOpenAdManager::Instance();
  if (ads && ads->CanShowAds() && !ads->_isShowed) ads->ShowAppOpenAd();
}

void FirebaseManager::RunBannerCheck() {
  if (bannerCheck) {
    bannerCheck();
  } else if (AppOpenAdManager* ads = AppOpenAdManager::Instance()) {
    ads->CheckShowCollapBanner();
  }
}

void FirebaseManager::UseRemoteConfig(std::shared_ptr<const QN_RemoteConfig> config) {
  _remoteConfigData = std::move(config);
  // Counts as a load attempt even when the configuration is null; otherwise EnsureRemoteConfig
  // would load the asset in its place.
  remoteConfigTried_ = true;
}

void FirebaseManager::ReadRemoteValues() {
  QN_Utils::LogDebug("==========> Get Remote Config");
  engine::Ref<FirebaseManager> self(this);
  // The result is ignored on purpose of the flow: activation and storing follow a failed fetch
  // too, and the check in StoreRemoteValues decides what may be written.
  Services::RemoteConfig().Fetch(0, [self](services::FetchResult) {
    Services::RemoteConfig().Activate([self](bool) {
      if (FirebaseManager* m = self.Get()) m->StoreRemoteValues();
    });
  });
}

void FirebaseManager::StoreRemoteValues() {
  if (!EnsureRemoteConfig()) {
    QN_Utils::Log("Remote Config not set", LogType::Warning);
    return;
  }
  services::RemoteConfigService& remote = Services::RemoteConfig();
  // Before the service has ever had the server's values, it knows none of ours: storing its zeros
  // would replace the designers' defaults on an installation that has never been online.
  const bool serviceKnowsServer = remote.HasActivatedValues();
  engine::Ref<FirebaseManager> self(this);
  std::shared_ptr<const QN_RemoteConfig> config = _remoteConfigData;  // outlives a teardown mid-loop
  for (const RemoteConfigData& row : config->Data()) {
    const std::string& name = row.VariableName;
    services::RemoteValue value = remote.GetValue(name);
    // Until server values have been activated, a row is written only if its value comes from a
    // source other than Static; the others keep their preference or default.
    bool store = serviceKnowsServer || value.Source() != services::ValueSource::Static;
    std::ostringstream line;
    line << "Remote Config fetch success! variable: " << name << ", value: ";
    switch (row.Type) {
      case RemoteConfigData::DATA_TYPE::NUMBER:
        if (store) PlayerPrefs::SetInt(name, QN_Utils::TruncateToInt(value.AsDouble()));
        // Read back through QN_Data, so the log shows the value the game will actually use, even
        // when nothing was stored.
        line << QN_Data::GetIntData(name) << ", type Number";
        break;
      case RemoteConfigData::DATA_TYPE::BOOLEAN:
        if (store) PlayerPrefs::SetInt(name, QN_Utils::BoolToInt(value.AsBool()));
        line << QN_Utils::BoolText(QN_Data::GetBoolData(name)) << ", type Boolean";
        break;
      case RemoteConfigData::DATA_TYPE::STRING:
        if (store) PlayerPrefs::SetString(name, value.AsString());
        line << QN_Data::GetStringData(name).value_or("") << ", type String";
        break;
    }
    if (!store) line << " (kept: the service has no server values yet)";
    QN_Utils::LogDebug(line.str());
    if (row.Type == RemoteConfigData::DATA_TYPE::BOOLEAN && name == "show_collap_ad") {
      // Set before the check so that the check can see it. Rows listed after this one are not
      // stored yet at that point, so the check can rely only on this row and those before it.
      IsGetRemoteCollap = true;
      RunBannerCheck();
      if (!self) return;  // the banner check may tear the scene down
    }
  }
  // Comes after the loop, so subscribers can read any switch; it is not reached if the banner
  // check destroyed the manager.
  if (OnRemoteConfigFetched.HasSubscribers()) OnRemoteConfigFetched.Invoke(true);
}

}  // namespace QuorinSDK
