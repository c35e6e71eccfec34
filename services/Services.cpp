/*
 * Builds services on demand and keeps them in one static hub with the worker they share. An
 * accessor goes through TheHub, which creates the hub if need be and ties its worker to the
 * current world, then fills its own slot if that is empty. Install puts another implementation in
 * such a slot. The data folder is the test folder when one is set, else the running application's.
 */
#include "services/Services.h"

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "services/ServiceSettings.h"
#include "services/ServiceWorker.h"
#include "services/adquality/LocalAdQuality.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/attribution/LocalAttribution.h"
#include "services/gallery/LocalGallery.h"
#include "services/gameanalytics/LocalGameAnalytics.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace services {
namespace {

struct Hub {
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<RemoteConfigService> remoteConfig;
  std::unique_ptr<AttributionService> attribution;
  std::unique_ptr<GameAnalyticsService> gameAnalytics;
  std::unique_ptr<AdQualityService> adQuality;
  std::unique_ptr<GalleryService> gallery;
  // Declared last, so it stops (and its answers, which call into the services, die) first.
  std::unique_ptr<ServiceWorker> worker = std::make_unique<ServiceWorker>();
};

std::filesystem::path& TestFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Gives the slot without filling it, so Flush and Reset can look without starting a worker. The
// first call also registers the StaticState callback, which drops the hub and forgets the test
// folder.
std::unique_ptr<Hub>& HubSlot() {
  static std::unique_ptr<Hub> hub;
  static const bool registered = [] {
    engine::StaticState::OnReset([] {
      hub.reset();
      TestFolder().clear();
    });
    return true;
  }();
  (void)registered;
  return hub;
}

Hub& TheHub() {
  auto& hub = HubSlot();
  if (!hub) hub = std::make_unique<Hub>();
  // Tried on each access, because the hub may be made before there is a world; AttachTo ignores
  // the world it is already attached to.
  if (engine::World* world = engine::World::Current()) hub->worker->AttachTo(*world);
  return *hub;
}

// With folder "/tmp/t", "analytics.jsonl" gives "/tmp/t/Data/analytics.jsonl". With no folder the
// path stays empty rather than turning into one relative to the working directory.
std::filesystem::path UnderData(const char* name) {
  std::filesystem::path folder = Services::DataFolder();
  return folder.empty() ? folder : folder / "Data" / name;
}

}  // namespace

std::filesystem::path Services::DataFolder() {
  if (!TestFolder().empty()) return TestFolder();
  engine::Application* app = engine::Application::Current();
  return app ? app->DataFolder() : std::filesystem::path();
}

void Services::UseDataFolder(const std::filesystem::path& folder) {
  HubSlot();  // registers the reset that clears the folder again
  TestFolder() = folder;
}

ServiceWorker& Services::Worker() { return *TheHub().worker; }

// Settings and path are gathered once, at creation, so a test sets both up before the first
// access.
AnalyticsService& Services::Analytics() {
  Hub& hub = TheHub();
  if (!hub.analytics) {
    hub.analytics = std::make_unique<LocalAnalytics>(
        *hub.worker, LocalAnalyticsSettings::From(ServiceSettings::Current()), UnderData("analytics.jsonl"));
  }
  return *hub.analytics;
}

RemoteConfigService& Services::RemoteConfig() {
  Hub& hub = TheHub();
  if (!hub.remoteConfig) {
    hub.remoteConfig = std::make_unique<LocalRemoteConfig>(
        *hub.worker, LocalRemoteConfigSettings::From(ServiceSettings::Current()), UnderData("remote_config.json"));
  }
  return *hub.remoteConfig;
}

AttributionService& Services::Attribution() {
  Hub& hub = TheHub();
  if (!hub.attribution)
    hub.attribution = std::make_unique<LocalAttribution>(*hub.worker, UnderData("attribution.jsonl"));
  return *hub.attribution;
}

GameAnalyticsService& Services::GameAnalytics() {
  Hub& hub = TheHub();
  if (!hub.gameAnalytics) hub.gameAnalytics = std::make_unique<LocalGameAnalytics>();
  return *hub.gameAnalytics;
}

AdQualityService& Services::AdQuality() {
  Hub& hub = TheHub();
  if (!hub.adQuality) hub.adQuality = std::make_unique<LocalAdQuality>();
  return *hub.adQuality;
}

GalleryService& Services::Gallery() {
  Hub& hub = TheHub();
  if (!hub.gallery) {
    engine::Application* app = engine::Application::Current();
    // No application counts as headless, which keeps tests out of the user's own pictures.
    const bool headless = !app || app->config().headless;
    hub.gallery =
        std::make_unique<LocalGallery>(headless ? DataFolder() / "Pictures" : LocalGallery::UserPicturesFolder());
  }
  return *hub.gallery;
}

// The old service is destroyed here, so references to it end. Installing null makes the next
// accessor call build the local one.
void Services::Install(std::unique_ptr<GalleryService> service) { TheHub().gallery = std::move(service); }
void Services::Install(std::unique_ptr<AnalyticsService> service) { TheHub().analytics = std::move(service); }
void Services::Install(std::unique_ptr<RemoteConfigService> service) { TheHub().remoteConfig = std::move(service); }
void Services::Install(std::unique_ptr<AttributionService> service) { TheHub().attribution = std::move(service); }

void Services::Flush() {
  if (auto& hub = HubSlot()) hub->worker->WaitIdle();
}

// Keeps the folder set by UseDataFolder, unlike the StaticState reset.
void Services::Reset() { HubSlot().reset(); }

}  // namespace services
