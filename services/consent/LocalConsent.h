#pragma once
#include <filesystem>
#include <memory>

#include "services/consent/ConsentService.h"

namespace services {

class ConsentFormOverlay;
class ServiceSettings;
class ServiceWorker;

struct LocalConsentSettings {
  bool required = false;       // the player is in a region that needs a form
  bool offline = false;        // the information update fails
  bool formFails = false;      // the form fails to load
  double updateLatency = 0.3;  // seconds of the engine's unscaled clock
  double formLatency = 0.3;

  static LocalConsentSettings From(const ServiceSettings& settings);
};

// The consent stand-in. The answer is kept in "Data/consent.json" between launches; a declined
// form forbids ad requests.
class LocalConsent : public ConsentService {
 public:
  // An empty `answerFile` keeps the answer in memory only.
  LocalConsent(ServiceWorker& worker, LocalConsentSettings settings, std::filesystem::path answerFile);
  ~LocalConsent() override;

  void Update(const ConsentRequestParameters& parameters, Done done) override;
  void LoadAndShowConsentFormIfRequired(Done dismissed) override;
  bool CanRequestAds() const override;
  ConsentStatus Status() const override { return status_; }

  ConsentFormOverlay& Form() { return *form_; }
  int FormsShown() const { return formsShown_; }

 private:
  void LoadAnswer();
  void StoreAnswer(bool consented);

  ServiceWorker& worker_;
  LocalConsentSettings settings_;
  std::filesystem::path answerFile_;
  std::unique_ptr<ConsentFormOverlay> form_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ConsentStatus status_ = ConsentStatus::Unknown;
  int answer_ = -1;  // -1 none, 0 declined, 1 consented
  bool updated_ = false;
  int formsShown_ = 0;
};

}  // namespace services
