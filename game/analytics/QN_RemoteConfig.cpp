/*
 * Turns the JSON text of the switch list into rows that can be looked up by key. Load fetches the
 * text and passes it to Parse, which checks the outer shape, converts each row through ReadType
 * and ReadDefault, and hands back a shared object the caller cannot modify. A wrong outer shape
 * gives null, while a bad row costs only that row.
 */
#include "game/analytics/QN_RemoteConfig.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/OutsideJson.h"

namespace QuorinSDK {
namespace {

// Writes out only on success. Names match in exact case and a fraction such as 1.0 is not an
// integer, so "number" and 1.0 are both refused.
bool ReadType(const nlohmann::json& value, RemoteConfigData::DATA_TYPE& out) {
  using T = RemoteConfigData::DATA_TYPE;
  if (value.is_number_integer()) {
    int n = value.get<int>();
    if (n < 0 || n > 2) return false;
    out = static_cast<T>(n);
    return true;
  }
  if (!value.is_string()) return false;
  const std::string& name = value.get_ref<const std::string&>();
  if (name == "NUMBER")
    out = T::NUMBER;
  else if (name == "BOOLEAN")
    out = T::BOOLEAN;
  else if (name == "STRING")
    out = T::STRING;
  else
    return false;
  return true;
}

// Designers write 30 or true as often as "30" or "true"; both mean the same default.
bool ReadDefault(const nlohmann::json& value, std::string& out) {
  // A string is kept as it stands and a number becomes its JSON text, so 1.5 gives "1.5". Null,
  // lists and objects are refused.
  if (value.is_string())
    out = value.get<std::string>();
  else if (value.is_boolean())
    out = value.get<bool>() ? "true" : "false";
  else if (value.is_number())
    out = value.dump();
  else
    return false;
  return true;
}

}  // namespace

std::shared_ptr<const QN_RemoteConfig> QN_RemoteConfig::Load(const std::string& resourcePath) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) return nullptr;
  return Parse(text->text, resourcePath);
}

std::shared_ptr<const QN_RemoteConfig> QN_RemoteConfig::Parse(const std::string& json, const std::string& origin) {
  nlohmann::json doc = engine::OutsideJson::Parse(json);
  // The key is tested before it is read because the index operator on a non-const json would
  // insert a null for a missing one.
  if (!doc.is_object() || !doc.contains("_data") || !doc["_data"].is_array()) {
    engine::Log::Warning("remote config asset ", origin, " is not a {\"_data\": [...]} list");
    return nullptr;
  }
  std::vector<RemoteConfigData> rows;
  std::set<std::string> seen;
  int index = 0;
  for (const nlohmann::json& item : doc["_data"]) {
    RemoteConfigData row;
    bool ok = item.is_object() && item.contains("VariableName") && item["VariableName"].is_string() &&
              item.contains("Type") && ReadType(item["Type"], row.Type);
    if (ok) row.VariableName = item["VariableName"].get<std::string>();
    // A row without DefaultValue is kept with an empty default, while an explicit null rejects the
    // row.
    if (ok && item.contains("DefaultValue")) ok = ReadDefault(item["DefaultValue"], row.DefaultValue);
    if (!ok || row.VariableName.empty()) {
      engine::Log::Warning("remote config asset ", origin, ": row ", index,
                           " skipped (needs VariableName, Type, DefaultValue)");
    } else {
      // insert copies the name before the row is moved away below. A repeated row is still stored,
      // so Data() shows both.
      if (!seen.insert(row.VariableName).second) {
        engine::Log::Warning("remote config asset ", origin, ": ", row.VariableName,
                             " listed twice; the first row counts");
      }
      rows.push_back(std::move(row));
    }
    // Skipped rows count too, so a warning gives the zero-based place in the JSON list.
    ++index;
  }
  return std::make_shared<QN_RemoteConfig>(std::move(rows));
}

const RemoteConfigData* QN_RemoteConfig::Find(const std::string& key) const {
  for (const RemoteConfigData& row : _data) {
    // The pointer leads into _data and is good only while this object lives.
    if (row.VariableName == key) return &row;
  }
  return nullptr;
}

}  // namespace QuorinSDK
