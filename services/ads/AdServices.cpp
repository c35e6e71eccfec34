/*
 * Creates the consent, mediation and mobile ads services on first use and keeps them in a static
 * hub of their own. They are given the worker owned by Services, so dropping this hub does not
 * stop it. Settings are gathered at the moment a service is created.
 */
#include "services/ads/AdServices.h"

#include "engine/core/StaticState.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/ads/LocalMediation.h"
#include "services/ads/LocalMobileAds.h"
#include "services/consent/LocalConsent.h"

namespace services {
namespace {

struct Hub {
  std::unique_ptr<ConsentService> consent;
  std::unique_ptr<MediationService> mediation;
  std::unique_ptr<MobileAdsService> mobileAds;
};

// Hands out the slot even while empty, which lets Reset work without creating a hub.
std::unique_ptr<Hub>& HubSlot() {
  static std::unique_ptr<Hub> hub;
  static const bool registered = [] {
    engine::StaticState::OnReset([] { hub.reset(); });
    return true;
  }();
  (void)registered;
  return hub;
}

Hub& TheHub() {
  auto& hub = HubSlot();
  if (!hub) hub = std::make_unique<Hub>();
  return *hub;
}

}  // namespace

ConsentService& AdServices::Consent() {
  Hub& hub = TheHub();
  if (!hub.consent) {
    std::filesystem::path folder = Services::DataFolder();
    // An empty data folder is passed on as an empty path, not as a relative "Data/consent.json".
    hub.consent =
        std::make_unique<LocalConsent>(Services::Worker(), LocalConsentSettings::From(ServiceSettings::Current()),
                                       folder.empty() ? folder : folder / "Data" / "consent.json");
  }
  return *hub.consent;
}

MediationService& AdServices::Mediation() {
  Hub& hub = TheHub();
  if (!hub.mediation) {
    hub.mediation =
        std::make_unique<LocalMediation>(Services::Worker(), LocalMediationSettings::From(ServiceSettings::Current()));
  }
  return *hub.mediation;
}

MobileAdsService& AdServices::MobileAds() {
  Hub& hub = TheHub();
  if (!hub.mobileAds) {
    hub.mobileAds =
        std::make_unique<LocalMobileAds>(Services::Worker(), LocalMobileAdsSettings::From(ServiceSettings::Current()));
  }
  return *hub.mobileAds;
}

// Destroys the service held before, so references from Consent must be fetched again; a null
// argument makes the next Consent call build the local one.
void AdServices::Install(std::unique_ptr<ConsentService> service) { TheHub().consent = std::move(service); }
void AdServices::Install(std::unique_ptr<MediationService> service) { TheHub().mediation = std::move(service); }
void AdServices::Install(std::unique_ptr<MobileAdsService> service) { TheHub().mobileAds = std::move(service); }

void AdServices::Reset() { HubSlot().reset(); }

}  // namespace services
