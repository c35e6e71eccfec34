#pragma once
#include <chrono>
#include <optional>
#include <string>

// The stored time of the next daily gift: local clock as "MM/dd/yyyy HH:mm:ss", whatever the
// device's language, so a value written on one phone reads the same on another.
class DailyRewardClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  enum class State {
    Waiting,     // a gift can be claimed now
    NotYet,      // the next gift lies in the future
    AllClaimed,  // every day has been claimed
    Unreadable,  // the stored time is not a time
  };

  static constexpr int kDays = 7;

  // None when the text is not exactly that form or names no real date and time.
  static std::optional<TimePoint> Parse(const std::string& text);
  static std::string Format(TimePoint t);
  // A future time wins over the count, as the button shows it; an empty time means never claimed.
  static State Check(int claimedCount, const std::string& storedTime, TimePoint now);
};
