#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "support/game/GameHarness.h"

namespace engine {
class DrawList;
class SdlRenderer;
}  // namespace engine
class Home;

// The whole game in-process at 720 x 1280 on the off-screen GL renderer, for a player past the
// first run with `finished` dolls done, opened on the home screen: what the drawing benches share.
// When anything is missing (no video, no GL, no assets, no home) ok() is false and why() says so.
class GameStage {
 public:
  struct Options {
    int finished = 10;
    bool adsOff = false;  // every ad service off, so no full-screen ad covers a frame
  };
  explicit GameStage(Options options);
  ~GameStage();
  GameStage(const GameStage&) = delete;
  GameStage& operator=(const GameStage&) = delete;

  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  GameHarness& game() { return *game_; }
  engine::SdlRenderer& renderer();
  Home* home() const;

  // Sets the stored counts of a player with `finished` dolls done and the next in progress.
  static void SetPlayer(int finished);

  // One step and, when `drawn`, the frame drawn and presented as the loop does (even when it
  // equals the frame on screen), then finished on the device (a one-pixel read-back) so the
  // rasteriser's work counts.
  void Frame(bool drawn = true);
  void Sync();
  // The list the engine draws for the frame as it stands: canvases, then visible overlays.
  void Record(engine::DrawList& list);
  // Home's play, through to the dress-up screen's first step settled. False (why() set) if it
  // never shows its tiles.
  bool OpenDressUp();

 private:
  TempFolder dir_{"pomelle_bench_stage"};
  std::unique_ptr<GameHarness> game_;
  std::string why_;
};
