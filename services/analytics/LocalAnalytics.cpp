/*
 * Answers the dependency check from settings after a delay and turns each logged event into a JSON
 * line. Logging first settles which session the event belongs to, then builds the line on the
 * calling side and queues only the file append on the worker. The check and the logging are
 * independent: events are accepted before any check has answered.
 */
#include "services/analytics/LocalAnalytics.h"

#include <chrono>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "services/EventStamp.h"
#include "services/JsonLinesFile.h"
#include "services/ServiceSettings.h"
#include "services/ServiceWorker.h"

namespace services {
namespace {

const bool kDefaults =
    ServiceSettings::RegisterDefaults("analytics", {{"dependencies", "available"}, {"checkLatency", 0.3}});

// The real service drops names it does not accept; the stand-in keeps them but says so, so a
// tester sees the event that would go missing.
bool AcceptedName(const std::string& name) {
  // Compiled once, on first use. The whole name must match: a letter, then up to 39 letters,
  // digits or underscores, so 40 characters at most.
  static const std::regex pattern("[A-Za-z][A-Za-z0-9_]{0,39}");
  return std::regex_match(name, pattern);
}

}  // namespace

LocalAnalyticsSettings LocalAnalyticsSettings::From(const ServiceSettings& settings) {
  (void)kDefaults;
  // The app name is not read from the settings and keeps its default.
  LocalAnalyticsSettings s;
  s.dependencies = ParseDependencyStatus(settings.Text("analytics", "dependencies", "available"));
  s.checkLatency = settings.Number("analytics", "checkLatency", s.checkLatency, 0, 86400);
  return s;
}

LocalAnalytics::LocalAnalytics(ServiceWorker& worker, LocalAnalyticsSettings settings, std::filesystem::path eventFile)
    : worker_(worker), settings_(std::move(settings)) {
  if (!eventFile.empty()) file_ = std::make_shared<JsonLinesFile>(std::move(eventFile));
}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::CheckAndFixDependencies(DependencyCallback done) {
  DependencyStatus status = settings_.dependencies;
  // The outer function only hands back the inner one, which is the answer itself. The flag is set
  // there before the callback runs, so a callback that asks for DefaultApp() already sees it
  // valid.
  worker_.Request(settings_.checkLatency, [this, status, done = std::move(done)]() -> std::function<void()> {
    return [this, status, done] {
      checked_ = status == DependencyStatus::Available;
      if (done) done(status);
    };
  });
}

AnalyticsApp LocalAnalytics::DefaultApp() const { return {settings_.appName, checked_}; }

// Zero or a negative timeout is ignored and the previous one stays.
void LocalAnalytics::SetSessionTimeout(double seconds) { sessionTimeout_ = seconds > 0 ? seconds : sessionTimeout_; }

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
  double now = engine::Time::realtimeSinceStartup();
  // Session 0 means none has started. Idle time comes from the startup clock, so changing the
  // device's date does not split a session; the wall clock supplies only the id. With the default
  // 1800 seconds, a gap of exactly 1800 continues the session and a longer one starts another.
  if (session_ == 0 || now - lastEventAt_ > sessionTimeout_) {
    using namespace std::chrono;
    session_ = duration_cast<seconds>(engine::WallClock::Now().time_since_epoch()).count();
  }
  lastEventAt_ = now;
  ++eventsLogged_;
  if (!AcceptedName(name)) engine::Log::Warning("analytics: event name \"", name, "\" would be dropped by the service");

  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const EventParameter& p : parameters) {
    // Each value keeps its own JSON type, text or number. A repeated parameter name overwrites the
    // earlier value.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  std::string line = EventLine(name, std::move(params), EventStamp::Now(), session_).dump();
  // The task holds its own share of the file, so a queued line can still be written after this
  // object is gone.
  if (file_) worker_.Run([file = file_, line = std::move(line)] { file->Append(line); });
}

}  // namespace services
