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
  static constexpr std::chrono::hours kWait{24};

  // None when the text is not exactly that form or names no real date and time.
  static std::optional<TimePoint> Parse(const std::string& text);
  static std::string Format(TimePoint t);
  // A future time wins over the count, as the button shows it; an empty time means never claimed.
  static State Check(int claimedCount, const std::string& storedTime, TimePoint now);

  // The stored time as it may stand now. An unreadable time becomes now (the gift is waiting), and
  // one more than a day ahead, left by a clock turned back, a day from now: either would otherwise
  // keep the player from the gift for good, or for as long as the clock was turned back.
  static std::string Repair(const std::string& storedTime, TimePoint now);
  // Repairs the player's stored time (logging what it mends), then checks it.
  static State Settle(TimePoint now);
};
