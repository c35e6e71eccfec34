#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Configs.h"

namespace engine {
class Sprite;
}

// One dressing step as the designers describe it: its two icon pictures (entry 0 while another
// step is current, entry 1 while it is) and the doll framing that shows its part of the body.
struct ProgressSO {
  Configs::PROGRESS_TYPE _progressType = Configs::PROGRESS_TYPE::EYES;
  int _progressIndex = 0;  // the designers' own numbering
  std::vector<std::shared_ptr<engine::Sprite>> _progressSprite;
  engine::Vec3 _scale{1, 1, 1};
  engine::Vec3 _pos{0, 0, 0};  // the banner offset is added to its height at use

  // None, with one warning naming `source`, when the text is not a step.
  static std::optional<ProgressSO> FromJson(const nlohmann::json& j, const std::string& source);
  static std::optional<ProgressSO> Load(const std::string& resourcePath);
};
