/*
 * One table pairs each dependency status with its settings spelling and is searched in both
 * directions, so a name produced here parses back to the same status.
 */
#include "services/analytics/AnalyticsService.h"

#include <array>
#include <utility>

namespace services {
namespace {

// A new status needs a row here and a larger array size; without the row it would be named
// "unavailable_other".
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "unavailable_disabled"},
    {DependencyStatus::UnavailableInvalid, "unavailable_invalid"},
    {DependencyStatus::UnavailableMissing, "unavailable_missing"},
    {DependencyStatus::UnavailablePermission, "unavailable_permission"},
    {DependencyStatus::UnavailableUpdating, "unavailable_updating"},
    {DependencyStatus::UnavailableUpdateRequired, "unavailable_update_required"},
    {DependencyStatus::UnavailableOther, "unavailable_other"},
}};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  for (const auto& [value, name] : kNames) {
    if (value == status) return name;
  }
  return "unavailable_other";
}

// The match is exact and case-sensitive: "Available" or an empty text ends as UnavailableOther.
DependencyStatus ParseDependencyStatus(const std::string& text) {
  for (const auto& [value, name] : kNames) {
    if (text == name) return value;
  }
  return DependencyStatus::UnavailableOther;
}

}  // namespace services
