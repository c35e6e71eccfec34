#pragma once
#include "engine/core/Log.h"

// Readers may warn; a line on stderr per input costs more than the input itself.
inline void QuietFuzzLog() { engine::Log::SetStderrLevel(engine::LogLevel::Error); }
