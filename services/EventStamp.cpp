/*
 * Stamps events with a UTC time and an uptime and lays them out as JSON. Now reads the clocks into
 * one stamp, with Format turning the wall time into text, and EventLine joins a stamp with the
 * name, parameters and session.
 */
#include "services/EventStamp.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"

namespace services {

std::string EventStamp::Format(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day from going negative for moments before
  // 1970. The part below a millisecond is dropped: 1.9996 s after the epoch prints as
  // 00:00:01.999.
  auto ms = floor<milliseconds>(now);
  auto day = floor<days>(ms);
  year_month_day date{day};
  hh_mm_ss clock{ms - day};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
  return buffer;
}

EventStamp EventStamp::Now() {
  EventStamp stamp;
  stamp.time = Format(engine::WallClock::Now());
  // Rounded to whole milliseconds: 12.34567 becomes 12.346.
  stamp.uptime = std::round(engine::Time::realtimeSinceStartup() * 1000.0) / 1000.0;
  return stamp;
}

nlohmann::ordered_json EventLine(const std::string& name, nlohmann::ordered_json parameters, const EventStamp& stamp,
                                 long long session) {
  // The ordered type keeps insertion order, so the assignments below fix the order of the keys in
  // the output.
  nlohmann::ordered_json line;
  line["name"] = name;
  // Anything but an object, null included, is replaced by {}, so readers find an object here in
  // each line.
  line["parameters"] = parameters.is_object() ? std::move(parameters) : nlohmann::ordered_json::object();
  line["time"] = stamp.time;
  line["uptime"] = stamp.uptime;
  line["session"] = session;
  return line;
}

}  // namespace services
