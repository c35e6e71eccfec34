/*
 * Turns in-app events and ad revenue into JSON lines appended to a file by the worker. Both public
 * paths meet in Write, which counts the event, builds the line and queues it. The switch for
 * revenue reporting only decides whether a warning is logged; revenue is recorded either way.
 */
#include "services/attribution/LocalAttribution.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "services/EventStamp.h"
#include "services/JsonLinesFile.h"
#include "services/ServiceSettings.h"
#include "services/ServiceWorker.h"

namespace services {
namespace {

const bool kDefaults = ServiceSettings::RegisterDefaults(
    "attribution",
    {{"devKey", "local-dev-key"}, {"appId", "local-app-id"}, {"endpointHost", "attribution.pomelle.local"}});

}  // namespace

LocalAttribution::LocalAttribution(ServiceWorker& worker, std::filesystem::path eventFile) : worker_(worker) {
  (void)kDefaults;
  if (!eventFile.empty()) file_ = std::make_shared<JsonLinesFile>(std::move(eventFile));
  using namespace std::chrono;
  // Taken once here in whole seconds, so every event of this object carries the same session id.
  session_ = duration_cast<seconds>(engine::WallClock::Now().time_since_epoch()).count();
}

LocalAttribution::~LocalAttribution() = default;

// Kept in memory only; no event line includes it.
void LocalAttribution::SetHost(const std::string& host) { host_ = host; }

void LocalAttribution::StartAdRevenueReporting() { adRevenue_ = true; }

void LocalAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  // The false flag leaves the revenue field out, so the 0 is never written.
  Write(name, values, 0, false);
}

void LocalAttribution::LogAdRevenue(const std::string& network, const std::string& currency, double revenue,
                                    const std::map<std::string, std::string>& extra) {
  // Warns on the first early call only, to keep the log from repeating it for each ad.
  if (!adRevenue_ && !warnedNoReporting_) {
    engine::Log::Warning("attribution: ad revenue logged before its reporting was started");
    warnedNoReporting_ = true;
  }
  // Works on a copy, and sets network and currency after it, so they win over the same keys in the
  // extra values.
  std::map<std::string, std::string> values = extra;
  values["monetization_network"] = network;
  values["currency"] = currency;
  Write("ad_revenue", values, revenue, true);
}

void LocalAttribution::Write(const std::string& name, const std::map<std::string, std::string>& values, double revenue,
                             bool withRevenue) {
  // Counted even when there is no file to write to.
  ++sent_;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) params[key] = value;
  // Stored as a number, unlike the other values, which are text. It comes last unless the values
  // already hold a "revenue" key, which it then replaces in place.
  if (withRevenue) params["revenue"] = revenue;
  std::string line = EventLine(name, std::move(params), EventStamp::Now(), session_).dump();
  // Sharing the file with the task keeps it open to a queued append after this object is
  // destroyed.
  if (file_) worker_.Run([file = file_, line = std::move(line)] { file->Append(line); });
}

}  // namespace services
