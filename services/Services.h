#pragma once
#include <filesystem>
#include <memory>

namespace services {

class AnalyticsService;
class RemoteConfigService;
class AttributionService;
class GameAnalyticsService;
class AdQualityService;
class GalleryService;
class ServiceWorker;

// Where the game finds its services. Each is made on first use as its local stand-in, set up from
// ServiceSettings::Current() and writing under the running application's data folder. Main thread.
// Everything is dropped at StaticState reset (a harness restart): the worker first finishes the
// writes already queued, and answers still under way are never delivered.
class Services {
 public:
  static AnalyticsService& Analytics();
  static RemoteConfigService& RemoteConfig();
  static AttributionService& Attribution();
  static GameAnalyticsService& GameAnalytics();
  static AdQualityService& AdQuality();
  // Pictures go under the data folder in headless runs and tests, else to the user's pictures.
  static GalleryService& Gallery();
  static ServiceWorker& Worker();

  // Replaces a service, e.g. with a scripted one in a test.
  static void Install(std::unique_ptr<AnalyticsService> service);
  static void Install(std::unique_ptr<RemoteConfigService> service);
  static void Install(std::unique_ptr<AttributionService> service);
  static void Install(std::unique_ptr<GalleryService> service);

  // For tests without an application: the folder the stand-ins write under ("Data/...").
  static void UseDataFolder(const std::filesystem::path& folder);
  static std::filesystem::path DataFolder();

  // Blocks until every write queued so far is in its file.
  static void Flush();
  static void Reset();
};

}  // namespace services
