#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace services {

// Where a remote-configuration value came from: the server's last activated values, the in-app
// defaults, or neither (the service's static default: 0, false or empty text).
enum class ValueSource { Static, Default, Remote };

// A value as the remote-configuration service reports it. Conversions never throw: a value that
// does not convert reads as the static default of the asked type.
class RemoteValue {
 public:
  RemoteValue() = default;
  RemoteValue(nlohmann::json value, ValueSource source) : value_(std::move(value)), source_(source) {}

  double AsDouble() const;
  // true for a JSON true, a non-zero number, or text "1", "true", "t", "yes", "y", "on" in any case.
  bool AsBool() const;
  std::string AsString() const;
  ValueSource Source() const { return source_; }
  const nlohmann::json& Json() const { return value_; }

 private:
  nlohmann::json value_;
  ValueSource source_ = ValueSource::Static;
};

}  // namespace services
