#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct ConsentError {
  int code = 0;
  std::string message;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  // Debug settings: pretend the device is in the region that needs a form.
  bool debugGeographyEea = false;
  std::vector<std::string> testDeviceHashedIds;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// The ad network's user-consent service. Answers arrive on the main thread.
class ConsentService {
 public:
  using Done = std::function<void(std::optional<ConsentError>)>;
  virtual ~ConsentService() = default;

  virtual void Update(const ConsentRequestParameters& parameters, Done done) = 0;
  // Shows the form only when one is required and not yet answered; reports dismissed either way.
  virtual void LoadAndShowConsentFormIfRequired(Done dismissed) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual ConsentStatus Status() const = 0;
};

}  // namespace services
