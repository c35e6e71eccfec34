#pragma once
#include <map>
#include <string>

#include "game/core/QN_Singleton.h"

namespace QuorinSDK {

// Analytics and attribution events for the whole game. Calls never fail and never block; an
// analytics event waits in memory until the service is ready.
class SDKManager : public QN_Singleton<SDKManager> {
 public:
  static void AddTrackingEvent(const std::string& eventName);
  // Attribution event with an empty value map, and an information line.
  static void PushAFEvent(const std::string& eventName);
  static void PushAFEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValue);

  void Awake() override;
  void Start() override;
};

}  // namespace QuorinSDK

// The game names the SDK layer's managers unqualified.
using QuorinSDK::SDKManager;
