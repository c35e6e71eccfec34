#pragma once
#include <filesystem>

#include "apps/pomelle/Options.h"
#include "engine/platform/Application.h"

namespace pomelle_app {

// The assets folder: the option, else next to the program, then the install prefix, then the
// source tree the program was built from.
std::filesystem::path FindAssets(const std::filesystem::path& option);
engine::AppConfig ToConfig(const Options& options);
// Registers the game's scenes and opens the start-up scene.
void StartGame(engine::Application& app);
int RunGame(const Options& options);

}  // namespace pomelle_app
