#include "game/ads/AppOpenAdManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"

POMELLE_REGISTER_COMPONENT(AppOpenAdManager)

void AppOpenAdManager::Configure(engine::TemplateReader& reader) { reader.Read("MoveY", MoveY); }

void AppOpenAdManager::InitAOA() { _isForceLoad = true; }

void AppOpenAdManager::ShowAppOpenAd() {}

void AppOpenAdManager::ShowAppOpenAdInGame() {}

void AppOpenAdManager::CheckShowCollapBanner() {}

void AppOpenAdManager::ShowCollapBanner(bool /*isShow*/, BANNER_TYPE /*bannerType*/) {}
