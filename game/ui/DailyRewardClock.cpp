/*
 * Turns the next gift's due time into text and back, and decides from it and the claimed count
 * whether a gift is waiting. Settle is the entry that works on stored data: it passes the stored
 * text through Repair, saves it only if it changed, and checks the result. The other functions do
 * not touch stored data.
 */
#include "game/ui/DailyRewardClock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "game/core/UserData.h"

namespace {

// Two or four digits at `at`, or -1.
int Digits(const std::string& s, size_t at, size_t count) {
  // The caller must make sure that at + count lies within the text; Parse checks the length first.
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
    value = value * 10 + (s[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<DailyRewardClock::TimePoint> DailyRewardClock::Parse(const std::string& text) {
  // 01/31/2026 17:05:09
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
  int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  // The -1 of a failed Digits falls below each lower bound here. The day's upper limit depends on
  // the month and is left to mktime.
  if (month < 1 || month > 12 || day < 1 || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::tm asked = tm;
  std::time_t t = std::mktime(&tm);
  // mktime rolls 02/30 over into March; such a day is not a date.
  if (t == static_cast<std::time_t>(-1) || tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon) {
    return std::nullopt;
  }
  return std::chrono::system_clock::from_time_t(t);
}

std::string DailyRewardClock::Format(TimePoint t) {
  std::time_t raw = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&raw, &tm);
  char out[80];
  std::snprintf(out, sizeof out, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return out;
}

DailyRewardClock::State DailyRewardClock::Check(int claimedCount, const std::string& storedTime, TimePoint now) {
  if (!storedTime.empty()) {
    auto next = Parse(storedTime);
    if (!next) return State::Unreadable;
    // A time equal to now counts as reached.
    if (*next - now > TimePoint::duration::zero()) return State::NotYet;
  }
  return claimedCount >= kDays ? State::AllClaimed : State::Waiting;
}

std::string DailyRewardClock::Repair(const std::string& storedTime, TimePoint now) {
  if (storedTime.empty()) return storedTime;
  auto next = Parse(storedTime);
  // Written as now rather than left empty, so the tiles open the next day, not the first.
  if (!next) return Format(now);
  // A claim made just now is due kWait ahead, which is not over the limit; a time ten days ahead
  // becomes 24 hours from now.
  if (*next - now > kWait) return Format(now + kWait);
  return storedTime;
}

DailyRewardClock::State DailyRewardClock::Settle(TimePoint now) {
  const std::string stored = UserData::DailyRewardTime();
  const std::string repaired = Repair(stored, now);
  if (repaired != stored) {
    if (Parse(stored)) {
      engine::Log::Warning("Daily reward: the next gift was due at ", stored,
                           ", more than a day ahead (the clock was turned back); now due at ", repaired);
    } else {
      engine::Log::Warning("String is not a time value");
    }
    UserData::SetDailyRewardTime(repaired);
  }
  return Check(UserData::DailyRewardCount(), repaired, now);
}
