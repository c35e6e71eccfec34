#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace services {

// Settings of the service stand-ins: one JSON object per service at the top level ("analytics",
// "remoteconfig", "attribution", ...). They come from `--services FILE` when given, else from
// "services.json" in the data folder, which is written with the defaults on first run and gains
// the sections a later build registers. Keys missing from a section read as their defaults, so a
// tester's file only needs the values that differ. Keys and endpoints live here and are never
// logged.
class ServiceSettings {
 public:
  // The settings in force, loaded on first use (main thread).
  static const ServiceSettings& Current();
  // Replaces the settings in force (tests script the services this way); sections not given keep
  // their defaults.
  static void Use(const nlohmann::json& document);
  static void Reset();

  // Each service registers its section's defaults from a static initialiser in its own source.
  static bool RegisterDefaults(const std::string& section, nlohmann::json defaults);
  static nlohmann::json Defaults();

  // Reads `file`. With `writeDefaults`, a missing file is created from the defaults and missing
  // sections are added to an existing one; without it the file is never written. A file that does
  // not parse gives the defaults with one warning (and is moved aside when it is ours to rewrite).
  static ServiceSettings Load(const std::filesystem::path& file, bool writeDefaults);

  explicit ServiceSettings(nlohmann::json document = nlohmann::json::object());

  // The section with its defaults under the document's values; an empty object when unknown.
  nlohmann::json Section(const std::string& name) const;

  // Typed reads: a missing key or a value of the wrong type gives `def` (the latter with a warning
  // naming the key, never the value, which may be a secret).
  // A number in lo..hi; one outside is clamped into it with a warning (a tester's huge value must
  // not overflow the cast of whoever uses it).
  // The file's text as a document: an object, or a discarded value for anything else (not JSON,
  // nested too deep, not an object).
  static nlohmann::json ParseDocument(std::string_view text);

  double Number(const std::string& section, const std::string& key, double def, double lo, double hi) const;
  bool Flag(const std::string& section, const std::string& key, bool def) const;
  std::string Text(const std::string& section, const std::string& key, const std::string& def) const;

  const nlohmann::json& Document() const { return document_; }

 private:
  nlohmann::json document_;
};

}  // namespace services
