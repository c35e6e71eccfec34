#pragma once
#include <string>

#include "game/core/QN_Singleton.h"

// Analytics and attribution events. Until the services land, events only reach the debug log.
class SDKManager : public QuorinSDK::QN_Singleton<SDKManager> {
 public:
  void AddTrackingEvent(const std::string& eventName);
  void PushAFEvent(const std::string& eventName);
};
