#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/gameplay/ProgressSO.h"

// One stage of the dressing: its steps in order. The stage's own scale and position are kept for
// the designers' files but the game frames the doll per step.
struct StepSO {
  int _stepIndex = 0;
  std::vector<ProgressSO> _listProgress;
  engine::Vec3 _scale{1, 1, 1};
  engine::Vec3 _pos{0, 0, 0};

  // "_listProgress" names step files by resource path; a step that does not load is left out
  // with its warning. None when the stage file itself is missing or not an object.
  static std::optional<StepSO> Load(const std::string& resourcePath);
};
