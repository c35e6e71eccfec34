#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace services {

// What the analytics service's dependency check reports.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
// Settings spell the status in lower case ("available", "unavailable_missing"); anything else is
// UnavailableOther.
DependencyStatus ParseDependencyStatus(const std::string& text);

// The analytics service's default app, kept once the service is usable.
struct AnalyticsApp {
  std::string name;
  bool valid = false;
};

// One event parameter; the order of a parameter list is the order sent.
struct EventParameter {
  std::string name;
  std::variant<std::string, double, long long> value;
};

// The analytics service as the game sees it. Answers arrive on the main thread.
class AnalyticsService {
 public:
  using DependencyCallback = std::function<void(DependencyStatus)>;
  virtual ~AnalyticsService() = default;

  // Checks and, where it can, fixes the platform dependencies; answers once, asynchronously.
  virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
  virtual AnalyticsApp DefaultApp() const = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {}) = 0;
  // Inactivity after which the next event starts a new session.
  virtual void SetSessionTimeout(double seconds) = 0;
};

}  // namespace services
