/*
 * Passes game events on to two services: tracking events go through FirebaseManager, the others
 * straight to attribution. The static calls use no state of this object. Awake sets the
 * attribution host and keeps a parentless node across scene loads; Start then initialises game
 * analytics and turns on ad revenue reporting.
 */
#include "game/analytics/SDKManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/QN_Utils.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/attribution/AttributionService.h"
#include "services/gameanalytics/GameAnalyticsService.h"

POMELLE_REGISTER_COMPONENT(SDKManager)

using services::Services;
using services::ServiceSettings;

namespace QuorinSDK {

void SDKManager::AddTrackingEvent(const std::string& eventName) {
  // With no FirebaseManager instance the event is dropped without a log line.
  if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogEvent(eventName);
}

void SDKManager::PushAFEvent(const std::string& eventName) {
  Services::Attribution().SendEvent(eventName, {});
  QN_Utils::Log("af_sendEvent " + eventName);
}

void SDKManager::PushAFEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValue) {
  // Unlike the one-argument form, this one logs nothing itself.
  Services::Attribution().SendEvent(eventName, eventValue);
}

void SDKManager::Awake() {
  // The host is set in Awake so that it is in place before Start turns reporting on.
  Services::Attribution().SetHost(ServiceSettings::Current().Text("attribution", "endpointHost", ""));
  // Under the start-up object, whose root is kept already.
  if (!GetNode()->Parent()) engine::DontDestroyOnLoad(GetNode());
}

void SDKManager::Start() {
  const ServiceSettings& settings = ServiceSettings::Current();
  Services::GameAnalytics().Initialize(settings.Text("gameanalytics", "gameKey", ""),
                                       settings.Text("gameanalytics", "secretKey", ""));
  QN_Utils::Log("Game analytics initialised");
  Services::Attribution().StartAdRevenueReporting();
  QN_Utils::Log("Attribution ad revenue reporting started");
}

}  // namespace QuorinSDK
