/*
 * Converts one JSON value to a number, a bool or text, with 0 and false for values that do not
 * convert.
 */
#include "services/remoteconfig/RemoteValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace services {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

double RemoteValue::AsDouble() const {
  if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
  if (value_.is_number()) return value_.get<double>();
  if (!value_.is_string()) return 0;
  const std::string& text = value_.get_ref<const std::string&>();
  if (text.empty()) return 0;
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "12abc" stops at "a" and gives 0, not 12.
  return end && *end == '\0' ? d : 0;
}

bool RemoteValue::AsBool() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_number()) {
    double d = value_.get<double>();
    return d != 0 && !std::isnan(d);
  }
  if (!value_.is_string()) return false;
  // Text is matched by spelling alone, so "ON" is true, but "2" is false although the number 2 is
  // true.
  static constexpr std::array<const char*, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
  std::string text = Lower(value_.get<std::string>());
  return std::any_of(kTrue.begin(), kTrue.end(), [&](const char* t) { return text == t; });
}

std::string RemoteValue::AsString() const {
  if (value_.is_string()) return value_.get<std::string>();
  // dump() would give "null" here; for other types it gives the JSON text, such as "30" or "true".
  if (value_.is_null()) return "";
  return value_.dump();
}

}  // namespace services
