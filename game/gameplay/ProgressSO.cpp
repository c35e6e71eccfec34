/*
 * Builds a ProgressSO from a step's JSON. Load fetches the text by resource path, and FromJson
 * checks the parsed document. Only the step type can turn a document down; other absent fields
 * keep their defaults.
 */
#include "game/gameplay/ProgressSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/OutsideJson.h"

namespace {

engine::Vec3 ReadVec3(const nlohmann::json& j, const char* key, engine::Vec3 fallback) {
  // Two entries are enough: with a fallback of {1, 1, 1}, [2, 3] gives {2, 3, 1}. An entry that is
  // not a number takes its own fallback alone.
  if (!j.contains(key) || !j[key].is_array() || j[key].size() < 2) return fallback;
  const auto& a = j[key];
  auto at = [&](size_t i, float d) { return i < a.size() && a[i].is_number() ? a[i].get<float>() : d; };
  return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z)};
}

}  // namespace

std::optional<ProgressSO> ProgressSO::FromJson(const nlohmann::json& j, const std::string& source) {
  if (!j.is_object() || !j.contains("_progressType") || !j["_progressType"].is_number_integer()) {
    engine::Log::Warning("step data ", source, " has no _progressType");
    return std::nullopt;
  }
  const int type = j["_progressType"].get<int>();
  // Tested before the cast, so the enum only ever holds 0 up to BATTLE.
  if (type < 0 || type > static_cast<int>(Configs::PROGRESS_TYPE::BATTLE)) {
    engine::Log::Warning("step data ", source, " names an unknown step ", type);
    return std::nullopt;
  }
  ProgressSO p;
  p._progressType = static_cast<Configs::PROGRESS_TYPE>(type);
  p._progressIndex = j.value("_progressIndex", 0);
  if (j.contains("_progressSprite") && j["_progressSprite"].is_array()) {
    for (const auto& s : j["_progressSprite"]) {
      // An entry that is not a string still takes its place as null, so later pictures keep their
      // index.
      p._progressSprite.push_back(s.is_string() ? engine::Resources::LoadSprite(s.get<std::string>()) : nullptr);
    }
  }
  p._scale = ReadVec3(j, "_scale", p._scale);
  p._pos = ReadVec3(j, "_pos", p._pos);
  return p;
}

std::optional<ProgressSO> ProgressSO::Load(const std::string& resourcePath) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) return std::nullopt;
  return FromJson(engine::OutsideJson::Parse(text->text), resourcePath);
}
