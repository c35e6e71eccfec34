#include "game/ads/UMPManager.h"

#include "engine/core/ComponentRegistry.h"

POMELLE_REGISTER_COMPONENT(UMPManager)

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> /*pauseFunc*/,
                         std::function<void()> /*resumeFunc*/) {
  if (callback) callback();
}
