/*
 * Tells the time either as a frozen instant or as the system clock plus an offset. The methods
 * share one state and lock its mutex for their whole body, so a reader cannot see a change half
 * made.
 */
#include "engine/platform/WallClock.h"

#include <mutex>
#include <optional>

namespace engine {
namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<WallClock::TimePoint> frozen;
  WallClock::Duration offset{};
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.frozen) return *s.frozen;
  return std::chrono::system_clock::now() + s.offset;
}

void WallClock::Set(TimePoint t) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.frozen = t;
  s.offset = {};
}

void WallClock::Advance(Duration d) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  // Set clears the offset when it freezes, so a shift lives in one field at a time.
  if (s.frozen) {
    *s.frozen += d;
  } else {
    s.offset += d;
  }
}

void WallClock::UseSystem() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.frozen.reset();
  s.offset = {};
}

bool WallClock::IsFrozen() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.frozen.has_value();
}

}  // namespace engine
