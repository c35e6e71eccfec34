#pragma once
#include <chrono>

namespace engine {

// Calendar time for things a player sees as dates (daily rewards, file stamps). Tests freeze it or
// move it forward so a "next day" needs no waiting. Safe to read from any thread.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  static TimePoint Now();
  // Freezes the clock at `t` until UseSystem().
  static void Set(TimePoint t);
  // Moves the clock forward (or back, with a negative duration). On the system clock this shifts
  // it by an offset, so it keeps running.
  static void Advance(Duration d);
  static void UseSystem();
  static bool IsFrozen();
};

}  // namespace engine
