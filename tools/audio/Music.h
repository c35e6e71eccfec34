#pragma once
#include <string>

#include "Dsp.h"

namespace synth {

// Renders a track from a score file (format in README.md). Empty with a message on a bad score.
Buffer RenderTrack(const std::string& scoreFile, std::string& error);

}  // namespace synth
