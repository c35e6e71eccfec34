/*
 * Imitates a remote-configuration server with values taken from the settings. Data moves in
 * stages: Fetch brings serverValues into fetched_, Activate copies fetched_ into active_ and saves
 * it, and GetValue reads active_ before defaults_, so fetched values stay invisible until Activate
 * answers. Replies come through the worker, whose continuations update the shared state, while
 * Fetch itself settles whether the fetch fails. The constructor loads the last activated values,
 * so GetValue can return them before any fetch.
 */
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/OutsideJson.h"
#include "services/ServiceSettings.h"
#include "services/ServiceWorker.h"

namespace services {
namespace {

// From names this constant only to mark it as used; what matters is that initialising it registers
// the defaults.
const bool kDefaults = ServiceSettings::RegisterDefaults("remoteconfig", {{"fetchLatency", 0.8},
                                                                          {"activateLatency", 0.05},
                                                                          {"failure", "none"},
                                                                          {"failingFetches", -1},
                                                                          {"throttleSeconds", 60},
                                                                          {"values",
                                                                           {{"ads_interval", 30},
                                                                            {"inter_delay_time", 5},
                                                                            {"resume_ads", true},
                                                                            {"resume_open_ad", true},
                                                                            {"show_open_ads", true},
                                                                            {"show_open_ads_first_open", false},
                                                                            {"enable_banner_ads", true},
                                                                            {"show_collap_ad", false},
                                                                            {"enable_collap_ingame", false},
                                                                            {"first_open_collap_ads", 30},
                                                                            {"time_reload_collap_ad", 30},
                                                                            {"rating_popup", true},
                                                                            {"rating_location", 2},
                                                                            {"first_doll_battle", true},
                                                                            {"hien_qc", false}}}});

FetchFailureReason ParseFailure(const std::string& text) {
  if (text == "error") return FetchFailureReason::Error;
  if (text == "throttled") return FetchFailureReason::Throttled;
  // Unknown text is reported and then treated as "none", so a misspelt setting makes fetches
  // succeed.
  if (text != "none")
    engine::Log::Warning("service settings: remoteconfig.failure \"", text, "\" is not none, error or throttled");
  return FetchFailureReason::None;
}

// Latencies from a tester's file: a negative one answers next frame, a huge one within a day.
double Latency(double seconds) { return std::clamp(seconds, 0.0, 86400.0); }

}  // namespace

LocalRemoteConfigSettings LocalRemoteConfigSettings::From(const ServiceSettings& settings) {
  (void)kDefaults;
  LocalRemoteConfigSettings s;
  s.fetchLatency = Latency(settings.Number("remoteconfig", "fetchLatency", s.fetchLatency, 0, 86400));
  s.activateLatency = Latency(settings.Number("remoteconfig", "activateLatency", s.activateLatency, 0, 86400));
  s.failure = ParseFailure(settings.Text("remoteconfig", "failure", "none"));
  s.failingFetches = static_cast<int>(settings.Number("remoteconfig", "failingFetches", -1, -1, 1000000));
  s.throttleSeconds = Latency(settings.Number("remoteconfig", "throttleSeconds", s.throttleSeconds, 0, 86400));
  nlohmann::json values = settings.Section("remoteconfig").value("values", nlohmann::json::object());
  // A "values" entry that is not an object is ignored, which keeps serverValues an object, as the
  // key lookup in GetValue expects.
  if (values.is_object()) s.serverValues = values;
  return s;
}

LocalRemoteConfig::LocalRemoteConfig(ServiceWorker& worker, LocalRemoteConfigSettings settings,
                                     std::filesystem::path activatedFile)
    : worker_(worker), settings_(std::move(settings)), activatedFile_(std::move(activatedFile)) {
  LoadActivated();
}

std::optional<LocalRemoteConfig::Activated> LocalRemoteConfig::ParseActivated(std::string_view text) {
  const nlohmann::json doc = engine::OutsideJson::Parse(text);
  if (!doc.is_object()) return std::nullopt;
  auto values = doc.find("values");
  // Without a "values" object there is nothing to restore, whereas a missing or non-integer time
  // just leaves fetchTimeMs at 0.
  if (values == doc.end() || !values->is_object()) return std::nullopt;
  Activated activated{*values, 0};
  // A stored time beyond the clock's range would overflow its conversion; such a file was edited.
  constexpr long long kLatestMs = 4102444800000LL;  // 2100-01-01
  if (auto t = doc.find("fetchTimeMs"); t != doc.end() && t->is_number_integer()) {
    // An unsigned value is capped before the cast, since 2^63 or more does not fit long long and
    // could turn negative. A signed -5 becomes 0.
    activated.fetchTimeMs = t->is_number_unsigned()
                                ? static_cast<long long>(std::min<std::uint64_t>(t->get<std::uint64_t>(), kLatestMs))
                                : std::clamp<long long>(t->get<long long>(), 0, kLatestMs);
  }
  return activated;
}

void LocalRemoteConfig::LoadActivated() {
  std::string text;
  if (activatedFile_.empty() || !engine::AtomicFile::Read(activatedFile_, text)) return;
  std::optional<Activated> activated = ParseActivated(text);
  if (!activated) {
    // active_ and hasActivated_ keep their initial values here, so this run starts as if nothing
    // had been activated.
    engine::AtomicFile::MoveAside(activatedFile_, "activated remote values do not parse");
    return;
  }
  active_ = std::move(activated->values);
  hasActivated_ = true;
  // Zero means no known time and leaves fetchTime at its default. everFetched_ stays false, so
  // Info reports Pending until this run's first fetch answers.
  if (activated->fetchTimeMs > 0) {
    info_.fetchTime = engine::WallClock::TimePoint(
        std::chrono::duration_cast<engine::WallClock::Duration>(std::chrono::milliseconds(activated->fetchTimeMs)));
  }
}

// Replaces the whole map, so keys from an earlier call that are missing here lose their default.
void LocalRemoteConfig::SetDefaults(const std::map<std::string, nlohmann::json>& defaults) { defaults_ = defaults; }

void LocalRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) {
  const double now = engine::Time::realtimeSinceStartup();
  ++fetches_;
  ++inFlight_;
  // The outcome is settled now, on the main thread, so it does not depend on the worker's timing.
  FetchFailureReason outcome = FetchFailureReason::None;
  // Fetches refused inside a throttle window do not raise failed_. With failure throttled,
  // failingFetches 1 and throttleSeconds 60, a fetch at 10 s fails and sets the limit to 70; one
  // at 30 s is refused, and one at 70 s succeeds because failed_ is already 1.
  if (throttledUntil_ >= 0 && now < throttledUntil_) {
    outcome = FetchFailureReason::Throttled;
  } else if (settings_.failure != FetchFailureReason::None &&
             (settings_.failingFetches < 0 || failed_ < settings_.failingFetches)) {
    outcome = settings_.failure;
    ++failed_;
    if (outcome == FetchFailureReason::Throttled) throttledUntil_ = now + settings_.throttleSeconds;
  }
  // A success counts as cached when the last uncached answer is recent enough: with lastFetchAt_
  // 100 and an expiry of 60, a call at 130 is cached and one at 160 asks again.
  bool cached = outcome == FetchFailureReason::None && cacheExpirationSeconds > 0 && lastFetchAt_ >= 0 &&
                now - lastFetchAt_ < cacheExpirationSeconds;
  double latency = cached ? 0 : settings_.fetchLatency;
  nlohmann::json server = settings_.serverValues;
  worker_.Request(
      latency,
      [this, outcome, cached, server = std::move(server), done = std::move(done)]() mutable -> std::function<void()> {
        return [this, outcome, cached, server = std::move(server), done = std::move(done)] {
          // The counter drops before done runs, so Info() called inside done shows this result
          // unless another fetch is still open.
          --inFlight_;
          everFetched_ = true;
          if (outcome == FetchFailureReason::None) {
            // A cached success leaves fetched_, fetchedPending_ and fetchTime alone, so it gives
            // Activate nothing new.
            if (!cached) {
              fetched_ = server;
              fetchedPending_ = true;
              lastFetchAt_ = engine::Time::realtimeSinceStartup();
              info_.fetchTime = engine::WallClock::Now();
            }
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
          } else {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = outcome;
            if (outcome == FetchFailureReason::Throttled) {
              // The limit is on the unscaled clock but throttledEndTime is wall-clock time, so the
              // remaining seconds are carried over: a limit of 70 read at 10.8 leaves 59.2.
              double left = std::max(0.0, throttledUntil_ - engine::Time::realtimeSinceStartup());
              info_.throttledEndTime =
                  engine::WallClock::Now() +
                  std::chrono::duration_cast<engine::WallClock::Duration>(std::chrono::duration<double>(left));
            }
          }
          if (done) done(FetchResult{false, outcome != FetchFailureReason::None});
        };
      });
}

void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
  worker_.Request(settings_.activateLatency, [this, done = std::move(done)]() -> std::function<void()> {
    return [this, done] {
      // A second Activate with no new fetch in between reports false and writes no file.
      bool changed = fetchedPending_;
      if (changed) {
        active_ = fetched_;
        fetchedPending_ = false;
        hasActivated_ = true;
        if (!activatedFile_.empty()) {
          using namespace std::chrono;
          nlohmann::json doc{{"fetchTimeMs", duration_cast<milliseconds>(info_.fetchTime.time_since_epoch()).count()},
                             {"values", active_}};
          // The task holds its own copies of the path and the finished text, so later changes to
          // active_ cannot reach the file being written.
          worker_.Run([file = activatedFile_, bytes = doc.dump(2) + "\n"] {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            engine::AtomicFile::Write(file, bytes);
          });
        }
      }
      if (done) done(changed);
    };
  });
}

ConfigInfo LocalRemoteConfig::Info() const {
  ConfigInfo info = info_;
  // The change is made to the copy: info_ keeps the last outcome, which shows again once no fetch
  // is in flight.
  if (inFlight_ > 0 || !everFetched_) info.lastFetchStatus = LastFetchStatus::Pending;
  return info;
}

RemoteValue LocalRemoteConfig::GetValue(const std::string& key) const {
  auto it = active_.find(key);
  // An activated null counts as missing, so the key falls through to its default, then to an empty
  // Static value.
  if (it != active_.end() && !it->is_null()) return RemoteValue(*it, ValueSource::Remote);
  auto d = defaults_.find(key);
  if (d != defaults_.end()) return RemoteValue(d->second, ValueSource::Default);
  return RemoteValue({}, ValueSource::Static);
}

}  // namespace services
