#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct Effect {
  std::string file;  // name under Sounds/, without extension
  Buffer (*render)();
};

// The thirteen effects, in sound-index order.
const std::vector<Effect>& Effects();

}  // namespace synth
