#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

namespace services {

// When an event was sent: the wall clock (settable in tests) as UTC ISO 8601 with milliseconds,
// and the engine's unscaled seconds since start, which a tester lines up with the game's log.
struct EventStamp {
  std::string time;
  double uptime = 0;

  static EventStamp Now();
  static std::string Format(std::chrono::system_clock::time_point t);
};

// One line of an event file, in the order a tester reads it: name, parameters, time, session.
nlohmann::ordered_json EventLine(const std::string& name, nlohmann::ordered_json parameters, const EventStamp& stamp,
                                 long long session);

}  // namespace services
