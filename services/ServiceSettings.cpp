/*
 * Merges two sources of service settings: defaults that services register in a static map, and one
 * JSON document from a file or a test. Loading copies whole absent sections into the document,
 * while absent keys inside a section are filled in at read time by Section, which the typed reads
 * go through. The settings in force sit in one static slot that Current fills, Use replaces and
 * Reset empties.
 */
#include "services/ServiceSettings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/OutsideJson.h"

namespace services {
namespace {

// Built on first call, so static initialisers in other sources can register whatever order they
// run in.
std::map<std::string, nlohmann::json>& Registry() {
  static std::map<std::string, nlohmann::json> sections;
  return sections;
}

// The reset callback is registered once, with the first access, and empties the slot so that the
// next Current loads again.
std::unique_ptr<ServiceSettings>& Active() {
  static std::unique_ptr<ServiceSettings> active;
  static const bool registered = [] {
    engine::StaticState::OnReset([] { active.reset(); });
    return true;
  }();
  (void)registered;
  return active;
}

// The pointer leads into `section`, so callers keep their merged copy in a local while they use
// it.
const nlohmann::json* Lookup(const nlohmann::json& section, const std::string& key) {
  auto it = section.find(key);
  return it == section.end() ? nullptr : &*it;
}

}  // namespace

bool ServiceSettings::RegisterDefaults(const std::string& section, nlohmann::json defaults) {
  Registry()[section] = std::move(defaults);
  return true;
}

nlohmann::json ServiceSettings::Defaults() {
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [name, section] : Registry()) all[name] = section;
  return all;
}

// Anything but an object becomes an empty one, so lookups in document_ need no type check.
ServiceSettings::ServiceSettings(nlohmann::json document)
    : document_(document.is_object() ? std::move(document) : nlohmann::json::object()) {}

// The reference lasts until the next Use, Reset or StaticState reset, which destroy the object
// behind it.
const ServiceSettings& ServiceSettings::Current() {
  auto& active = Active();
  if (active) return *active;
  engine::Application* app = engine::Application::Current();
  if (!app) {
    active = std::make_unique<ServiceSettings>();
  } else if (!app->config().servicesFile.empty()) {
    active = std::make_unique<ServiceSettings>(Load(app->config().servicesFile, false));
  } else {
    active = std::make_unique<ServiceSettings>(Load(app->DataFolder() / "services.json", true));
  }
  return *active;
}

void ServiceSettings::Use(const nlohmann::json& document) { Active() = std::make_unique<ServiceSettings>(document); }

void ServiceSettings::Reset() { Active().reset(); }

nlohmann::json ServiceSettings::ParseDocument(std::string_view text) {
  nlohmann::json document = engine::OutsideJson::Parse(text);
  return document.is_object() ? document : nlohmann::json(nlohmann::json::value_t::discarded);
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file, bool writeDefaults) {
  nlohmann::json document = nlohmann::json::object();
  std::string text;
  bool changed = false;
  if (engine::AtomicFile::Read(file, text)) {
    document = ParseDocument(text);
    if (!document.is_object()) {
      engine::Log::Warning("service settings ", file.string(), " do not parse; using the defaults");
      // Moving the file first keeps the tester's text from being overwritten by the write below.
      if (writeDefaults) engine::AtomicFile::MoveAside(file, "service settings do not parse");
      document = nlohmann::json::object();
      changed = true;
    }
  } else {
    if (!writeDefaults) engine::Log::Warning("service settings ", file.string(), " not found; using the defaults");
    changed = true;
  }
  for (const auto& [name, section] : Registry()) {
    if (!document.contains(name)) {
      document[name] = section;
      changed = true;
    }
  }
  if (writeDefaults && changed) engine::AtomicFile::Write(file, document.dump(2) + "\n");
  engine::Log::Info("service settings: ", file.string());
  return ServiceSettings(std::move(document));
}

// Merges one level deep: defaults {"a":1,"b":2} under a document's {"b":5} give {"a":1,"b":5},
// while a nested object in the document replaces the default one whole.
nlohmann::json ServiceSettings::Section(const std::string& name) const {
  nlohmann::json merged = nlohmann::json::object();
  auto def = Registry().find(name);
  if (def != Registry().end() && def->second.is_object()) merged = def->second;
  auto given = document_.find(name);
  if (given != document_.end() && given->is_object()) {
    for (auto it = given->begin(); it != given->end(); ++it) merged[it.key()] = it.value();
  } else if (given != document_.end()) {
    engine::Log::Warning("service settings: section \"", name, "\" is not an object; using its defaults");
  }
  return merged;
}

// `def` counts just when neither the document nor the registered defaults hold the key, or the
// value is no number. It is returned unclamped, and lo must not exceed hi.
double ServiceSettings::Number(const std::string& section, const std::string& key, double def, double lo,
                               double hi) const {
  nlohmann::json s = Section(section);
  const nlohmann::json* v = Lookup(s, key);
  if (!v) return def;
  if (!v->is_number()) {
    engine::Log::Warning("service settings: ", section, ".", key, " is not a number");
    return def;
  }
  const double n = v->get<double>();
  if (n >= lo && n <= hi) return n;
  // With a range of 0..10, 25 becomes 10 and -3 becomes 0. NaN fails both comparisons above and
  // would pass through clamp unchanged, so it gives `def`.
  const double clamped = std::isnan(n) ? def : std::clamp(n, lo, hi);
  engine::Log::Warning("service settings: ", section, ".", key, " = ", n, " is outside ", lo, "..", hi, "; using ",
                       clamped);
  return clamped;
}

bool ServiceSettings::Flag(const std::string& section, const std::string& key, bool def) const {
  nlohmann::json s = Section(section);
  const nlohmann::json* v = Lookup(s, key);
  if (!v) return def;
  if (v->is_boolean()) return v->get<bool>();
  engine::Log::Warning("service settings: ", section, ".", key, " is not true or false");
  return def;
}

std::string ServiceSettings::Text(const std::string& section, const std::string& key, const std::string& def) const {
  nlohmann::json s = Section(section);
  const nlohmann::json* v = Lookup(s, key);
  if (!v) return def;
  if (v->is_string()) return v->get<std::string>();
  engine::Log::Warning("service settings: ", section, ".", key, " is not text");
  return def;
}

}  // namespace services
