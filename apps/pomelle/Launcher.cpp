#include "apps/pomelle/Launcher.h"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "apps/pomelle/Autoplay.h"
#include "apps/pomelle/Demo.h"
#include "apps/pomelle/DollsDemo.h"
#include "engine/core/Log.h"
#include "game/core/GameScenes.h"

namespace pomelle_app {

std::filesystem::path FindAssets(const std::filesystem::path& option) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto usable = [&](const fs::path& p) { return fs::is_directory(p / "Resources", ec); };
  if (!option.empty()) return option;
  if (char* base = SDL_GetBasePath()) {
    fs::path exe(base);
    SDL_free(base);
    for (const fs::path& candidate : {exe / "assets", exe / ".." / "share" / "pomelle" / "assets"}) {
      if (usable(candidate)) return fs::weakly_canonical(candidate, ec);
    }
  }
#ifdef POMELLE_SOURCE_ASSETS
  if (usable(POMELLE_SOURCE_ASSETS)) return POMELLE_SOURCE_ASSETS;
#endif
  return "assets";
}

engine::AppConfig ToConfig(const Options& o) {
  engine::AppConfig c;
  c.dataDir = o.dataDir;
  c.assetsDir = FindAssets(o.assetsDir);
  c.width = o.width;
  c.height = o.height;
  c.fullscreen = o.fullscreen;
  c.headless = o.headless;
  c.seconds = o.seconds;
  c.frames = o.frames;
  c.screenshot = o.screenshot;
  c.seeded = o.seeded;
  c.seed = o.seed;
  c.servicesFile = o.servicesFile;
  c.driven = o.autoplay > 0;
  return c;
}

void StartGame(engine::Application& app) { GameScenes::Start(app.world()); }

int RunGame(const Options& options) {
  engine::Application app;
  app.onStart = options.demo == "ui" ? Demo::StartUi : options.demo == "dolls" ? DollsDemo::StartDolls : StartGame;
  engine::AppConfig config = ToConfig(options);
  if (!std::filesystem::is_directory(config.assetsDir / "Resources")) {
    engine::Log::Error("no assets at ", config.assetsDir.string(), " (use --assets DIR)");
    return 1;
  }
  std::unique_ptr<Autoplay> autoplay;
  if (options.autoplay > 0) {
    autoplay = std::make_unique<Autoplay>(options.autoplay, std::cout, std::cerr);
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);  // the whole log stays in the log file
    app.onFrame = [&autoplay](engine::Application& a, double seconds) { autoplay->Step(a, seconds); };
  }
  if (!app.Init(config)) return 1;
  return app.Run();
}

}  // namespace pomelle_app
