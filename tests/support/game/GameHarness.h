#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Application.h"

namespace engine {
class Node;
}

struct HarnessOptions {
  uint64_t seed = 1234;
  // The settable wall clock starts here (UTC).
  std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23};
  std::filesystem::path dataDir;    // empty: a fresh temporary folder, removed at the end
  std::filesystem::path assetsDir;  // empty: the source tree's
  int width = 450, height = 800;
  // What the application opens; empty: the game.
  std::function<void(engine::Application&)> onStart;
};

// The whole game in-process: fixed 1/60 s steps, the off-screen renderer, silent audio, a
// temporary data folder, a settable wall clock and a fixed seed. Drives it by node path or point.
class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();

  bool Start();
  void Stop();
  // Stops and starts again on the same data folder, as a player relaunching the game.
  bool Restart();
  // As Restart, with the wall clock `later` past where it stands now: the next day's launch.
  bool Restart(std::chrono::system_clock::duration later);

  void AdvanceFrames(int frames);
  void AdvanceSeconds(double seconds);

  engine::Node* Find(const std::string& path) const;
  // Screen point (pixels, origin bottom left) of a node's rectangle centre.
  engine::Vec2 ScreenPointOf(const engine::Node& node) const;
  engine::Vec2 CanvasToScreen(engine::Vec2 canvasPoint) const;  // canvas units from the centre

  void Press(engine::Vec2 screen);
  void MoveTo(engine::Vec2 screen);
  void Release(engine::Vec2 screen);
  // Press, one frame, release, one frame.
  void TapAt(engine::Vec2 screen);
  bool Tap(const std::string& path);
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 10);

  // The window takes a new size (pixels), as on a resize or a split screen.
  void Resize(int width, int height);

  bool Screenshot(const std::filesystem::path& file);
  std::filesystem::path ArtifactPath(const std::string& name) const;  // in the build folder

  const std::filesystem::path& DataDir() const { return dataDir_; }
  engine::Application& app() { return *app_; }

 private:
  HarnessOptions options_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<engine::Application> app_;
};
