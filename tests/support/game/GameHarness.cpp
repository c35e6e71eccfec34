/*
 * Runs the application headless inside a test and drives it frame by frame. Start pins the wall
 * clock, clears static state and initialises a new application from the stored options; Stop
 * undoes this, and the restarts chain the two over one data folder. Input goes through the
 * application's pointer entry point in screen pixels, and taps and drags advance frames
 * themselves. Start must come before frames or pointer input, which use the application without a
 * null check.
 */
#include "support/game/GameHarness.h"

#include "apps/pomelle/Launcher.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Canvas.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) {
    dataDir_ = UniqueTempDir("pomelle_harness");
    ownsDataDir_ = true;
  } else {
    dataDir_ = options_.dataDir;
  }
}

GameHarness::~GameHarness() {
  // The application shuts down before its data folder is removed, and the system clock returns for
  // whatever runs next in the process.
  Stop();
  engine::WallClock::UseSystem();
  if (ownsDataDir_) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

bool GameHarness::Start() {
  engine::WallClock::Set(options_.now);
  engine::StaticState::ResetAll();
  app_ = std::make_unique<engine::Application>();
  app_->onStart = options_.onStart ? options_.onStart : pomelle_app::StartGame;
  engine::AppConfig config;
  config.dataDir = dataDir_;
  config.assetsDir = options_.assetsDir.empty() ? fs::path(POMELLE_SOURCE_ASSETS) : options_.assetsDir;
  config.width = options_.width;
  config.height = options_.height;
  config.headless = true;
  config.seeded = true;
  config.seed = options_.seed;
  return app_->Init(config);
}

void GameHarness::Stop() {
  // Lets the destructor call this again after an explicit Stop.
  if (!app_) return;
  app_->Shutdown();
  app_.reset();
  engine::StaticState::ResetAll();
}

bool GameHarness::Restart() {
  Stop();
  return Start();
}

bool GameHarness::Restart(std::chrono::system_clock::duration later) {
  // Kept in the options because Start sets the clock from them, so a later plain Restart returns
  // to this time.
  options_.now = engine::WallClock::Now() + later;
  return Restart();
}

void GameHarness::AdvanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) app_->Frame(engine::Application::kFixedStep);
}

void GameHarness::AdvanceSeconds(double seconds) {
  // Rounds to the nearest whole frame: at 1/60 s steps, 1.2 s gives 72 frames.
  AdvanceFrames(static_cast<int>(seconds / engine::Application::kFixedStep + 0.5));
}

engine::Node* GameHarness::Find(const std::string& path) const { return app_ ? app_->world().FindNode(path) : nullptr; }

engine::Vec2 GameHarness::ScreenPointOf(const engine::Node& node) const {
  auto* canvas = node.GetComponentInParent<engine::Canvas>();
  engine::Vec2 world = node.TransformPoint(node.LocalRect().Center());
  engine::Vec2 yDown = canvas ? canvas->WorldToScreen().Apply(world) : world;
  // Flips y to a bottom-left origin: at height 800, 100 from the top becomes 700.
  return {yDown.x, static_cast<float>(engine::Screen::height()) - yDown.y};
}

engine::Vec2 GameHarness::CanvasToScreen(engine::Vec2 canvasPoint) const {
  // Only the first canvas is used; with none, the screen centre is returned whatever the point.
  for (engine::Canvas* canvas : engine::Canvas::All()) {
    engine::Vec2 world = canvas->node().TransformPoint(canvasPoint);
    engine::Vec2 yDown = canvas->WorldToScreen().Apply(world);
    return {yDown.x, static_cast<float>(engine::Screen::height()) - yDown.y};
  }
  return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
}

// As the window delivers them: overlays on top take what is theirs.
void GameHarness::Press(engine::Vec2 screen) { app_->Pointer(engine::Application::PointerPhase::Down, screen); }
void GameHarness::MoveTo(engine::Vec2 screen) { app_->Pointer(engine::Application::PointerPhase::Move, screen); }
void GameHarness::Release(engine::Vec2 screen) { app_->Pointer(engine::Application::PointerPhase::Up, screen); }

void GameHarness::TapAt(engine::Vec2 screen) {
  Press(screen);
  AdvanceFrames(1);
  Release(screen);
  AdvanceFrames(1);
}

bool GameHarness::Tap(const std::string& path) {
  engine::Node* node = Find(path);
  if (!node) {
    engine::Log::Warning("harness: no node at ", path);
    return false;
  }
  TapAt(ScreenPointOf(*node));
  // True means the node was found, not that it received the tap.
  return true;
}

void GameHarness::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
  Press(from);
  AdvanceFrames(1);
  for (int i = 1; i <= frames; ++i) {
    // Counting from 1 makes the last move land on `to`: 0 to 100 over 10 frames moves to 10, 20,
    // up to 100.
    MoveTo(engine::Vec2::Lerp(from, to, static_cast<float>(i) / frames));
    AdvanceFrames(1);
  }
  Release(to);
  AdvanceFrames(1);
}

void GameHarness::Resize(int width, int height) {
  if (app_) app_->ResizeWindow(width, height);
}

bool GameHarness::Screenshot(const fs::path& file) { return app_ && app_->WriteScreenshot(file); }

fs::path GameHarness::ArtifactPath(const std::string& name) const {
  fs::path dir = fs::path(POMELLE_TEST_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  return dir / name;
}
