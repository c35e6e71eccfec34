/*
 * Reads a stage's JSON and loads the step files it names, in the order listed; a missing or
 * malformed stage gives no value, while a step that fails merely shortens the list.
 */
#include "game/gameplay/StepSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/OutsideJson.h"

std::optional<StepSO> StepSO::Load(const std::string& resourcePath) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) return std::nullopt;
  const nlohmann::json j = engine::OutsideJson::Parse(text->text);
  if (!j.is_object()) {
    engine::Log::Warning("stage data ", resourcePath, " is not a JSON object");
    return std::nullopt;
  }
  StepSO s;
  s._stepIndex = j.value("_stepIndex", 0);
  if (j.contains("_listProgress") && j["_listProgress"].is_array()) {
    for (const auto& entry : j["_listProgress"]) {
      // An entry that is not a string is skipped without a warning.
      if (!entry.is_string()) continue;
      if (auto p = ProgressSO::Load(entry.get<std::string>())) s._listProgress.push_back(std::move(*p));
    }
  }
  return s;
}
