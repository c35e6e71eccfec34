#include "game/analytics/SDKManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

POMELLE_REGISTER_COMPONENT(SDKManager)

void SDKManager::AddTrackingEvent(const std::string& eventName) { engine::Log::Debug("event: ", eventName); }

void SDKManager::PushAFEvent(const std::string& eventName) { engine::Log::Debug("attribution event: ", eventName); }
