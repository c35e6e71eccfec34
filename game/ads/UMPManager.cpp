/*
 * Drives consent as a chain of service callbacks: InitUMP requests the update, OnUpdated asks for
 * the form, and OnDismissed decides whether the callback given to InitUMP runs. Each answer is
 * passed on only after the component's Ref has been tested, so one that arrives after its
 * destruction does nothing. An error at either step still runs the callback; it is withheld only
 * when the form step ends without error and ad requests are not allowed.
 */
#include "game/ads/UMPManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/platform/Platform.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/ads/AdServices.h"
#include "services/consent/ConsentService.h"

POMELLE_REGISTER_COMPONENT(UMPManager)

std::string UMPManager::Utility::Md5Sum(const std::string& text) {
  std::string hex = engine::Md5Hex(text);
  // A digest text shorter than 32 digits gets its leading zeros back: 30 digits get "00" in front.
  if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
  return hex;
}

std::string UMPManager::GetAndroidAdMobID() {
  // Read once per data folder: a folder that cannot keep the id would otherwise give a new one
  // each call.
  static std::filesystem::path folder;
  static std::string id;
  std::filesystem::path now = services::Services::DataFolder();
  // An empty id counts as not read yet, so a call made while the data folder is still unknown does
  // not block a later one from getting the real id.
  if (id.empty() || folder != now) {
    folder = now;
    id = now.empty() ? std::string() : engine::Platform::InstallationId(now);
  }
  std::string hashed = Utility::Md5Sum(id);
  std::transform(hashed.begin(), hashed.end(), hashed.begin(), [](unsigned char c) { return std::toupper(c); });
  return hashed;
}

void UMPManager::Awake() {
  const services::ServiceSettings& settings = services::ServiceSettings::Current();
  // The present value is the fallback, so it stands when the setting is absent.
  _isDebug = settings.Flag("consent", "debug", _isDebug);
  nlohmann::json ids = settings.Section("consent").value("testDeviceIds", nlohmann::json::array());
  if (ids.is_array()) {
    for (const auto& v : ids) {
      // Entries that are not strings are skipped, and a value that is not an array adds no ids.
      if (v.is_string()) _testDeviceIds.push_back(v.get<std::string>());
    }
  }
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
  // The functions passed to a repeated call are dropped without being run.
  if (started_) return;  // the flow runs once a launch
  started_ = true;
  _callback = std::move(callback);
  _pauseFunc = std::move(pauseFunc);
  _resumeFunc = std::move(resumeFunc);

  // Computed as the flow always has; it stays out of the debug list, which carries only the
  // configured test devices.
  std::vector<std::string> thisDevice{GetAndroidAdMobID()};
  (void)thisDevice;
  services::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  if (_isDebug) {
    request.debugGeographyEea = true;
    request.testDeviceHashedIds = _testDeviceIds;
  }
  engine::Log::Debug("UMP step 1");
  engine::Ref<UMPManager> self(this);
  services::AdServices::Consent().Update(request, [self](std::optional<services::ConsentError> error) {
    if (self) self->OnUpdated(error.has_value());
  });
}

void UMPManager::OnUpdated(bool failed) {
  if (failed) {
    engine::Log::Debug("UMP step 2");
    RunCallback();
    return;
  }
  // Runs before it is known whether a form will appear; OnDismissed calls the matching resume on
  // success and failure alike. A failed update reaches neither.
  if (_pauseFunc) _pauseFunc();
  engine::Ref<UMPManager> self(this);
  services::AdServices::Consent().LoadAndShowConsentFormIfRequired([self](std::optional<services::ConsentError> error) {
    if (self) self->OnDismissed(error.has_value());
  });
}

void UMPManager::OnDismissed(bool failed) {
  if (_resumeFunc) _resumeFunc();
  if (!failed && !services::AdServices::Consent().CanRequestAds()) {
    engine::Log::Info("consent: ads may not be requested; no ad service starts this launch");
    return;
  }
  engine::Log::Debug(failed ? "UMP step 3" : "UMP step 4");
  RunCallback();
}

void UMPManager::RunCallback() {
  auto callback = std::move(_callback);
  // Emptied before the call, so a callback that leads back here finds nothing to run; the move
  // alone leaves the member's state unspecified.
  _callback = nullptr;  // at most once
  if (callback) callback();
}
