#pragma once
#include <memory>

namespace services {

class ConsentService;
class MediationService;
class MobileAdsService;

// Where the game finds its ad and consent services: made on first use as the local stand-ins,
// from ServiceSettings::Current(), on the shared service worker. Dropped at StaticState reset.
// Main thread.
class AdServices {
 public:
  static ConsentService& Consent();
  static MediationService& Mediation();
  static MobileAdsService& MobileAds();

  // Replaces a service, e.g. with a scripted one in a test.
  static void Install(std::unique_ptr<ConsentService> service);
  static void Install(std::unique_ptr<MediationService> service);
  static void Install(std::unique_ptr<MobileAdsService> service);

  static void Reset();
};

}  // namespace services
