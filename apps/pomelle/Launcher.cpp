#include "apps/pomelle/Launcher.h"

#include <iostream>
#include <memory>

#include "apps/pomelle/AssetLookup.h"
#include "apps/pomelle/Autoplay.h"
#include "apps/pomelle/Demo.h"
#include "apps/pomelle/DollsDemo.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "game/core/GameScenes.h"
#include "game/ui/Loading.h"

namespace pomelle_app {

engine::AppConfig ToConfig(const Options& o) {
  engine::AppConfig c;
  c.dataDir = o.dataDir;
  c.assetsDir = LookForAssets(PlacesOfThisProgram(o.assetsDir)).found;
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
  // On the heap: in the browser the loop outlives this call, whose stack is gone by then.
  auto owned = std::make_unique<engine::Application>();
  engine::Application& app = *owned;
  app.onStart = options.demo == "ui" ? Demo::StartUi : options.demo == "dolls" ? DollsDemo::StartDolls : StartGame;
  // An autoplay's standard output is its doll lines; the whole log stays in the log file.
  if (options.autoplay > 0) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  AssetLookup assets = LookForAssets(PlacesOfThisProgram(options.assetsDir));
  if (assets.found.empty()) {
    engine::Log::Error(assets.Error());
    return 1;
  }
  engine::Log::Info("assets folder: ", assets.found.string());
  engine::AppConfig config = ToConfig(options);
  config.assetsDir = assets.found;
  if (options.demo.empty()) config.firstPictures = Loading::FirstPictures();
  std::shared_ptr<Autoplay> autoplay;  // shared with the frame hook, which may outlive this call
  if (options.autoplay > 0) {
    autoplay = std::make_shared<Autoplay>(options.autoplay, std::cout, std::cerr);
    app.onFrame = [autoplay](engine::Application& a, double seconds) { autoplay->Step(a, seconds); };
  }
  if (!app.Init(config)) return 1;
  const int code = app.Run();
  if (engine::Browser::Active()) {
    owned.release();  // the browser's loop still runs it
    return code;
  }
  if (autoplay && !autoplay->Done()) {
    // Closed, or out of --seconds or --frames, before the last doll.
    std::cerr << "autoplay: stopped after " << autoplay->Finished() << " of " << options.autoplay
              << " dolls, on: " << autoplay->Screen() << std::endl;
    return code != 0 ? code : Autoplay::kStoppedExit;
  }
  return code;
}

}  // namespace pomelle_app
