#pragma once
#include <filesystem>

#include "apps/pomelle/Options.h"
#include "engine/platform/Application.h"

namespace pomelle_app {

// The assets folder is the one LookForAssets finds (empty if none).
engine::AppConfig ToConfig(const Options& options);
// Registers the game's scenes and opens the start-up scene.
void StartGame(engine::Application& app);
int RunGame(const Options& options);

}  // namespace pomelle_app
