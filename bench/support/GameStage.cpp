/*
 * Starts the whole game through GameHarness and steps it to the home screen, and from there to the
 * dress-up screen on request. The constructor runs in stages and stops at the first that fails,
 * leaving the reason in why_, which is what ok() reads. Callers check ok() first, since game_
 * stays null when the assets are missing. Afterwards Frame advances the game and optionally draws
 * it, while Record only collects what would be drawn.
 */
#include "support/GameStage.h"

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/platform/Overlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/BenchMain.h"

GameStage::GameStage(Options options) {
  if (std::string missing = bench::MissingAssets(); !missing.empty()) {
    why_ = missing;
    return;
  }
  if (options.adsOff) {
    // Written before the harness starts the game on this data folder, so the file is already there
    // at start-up.
    nlohmann::json s = {{"analytics", {{"checkLatency", 0.1}}}, {"ads", {{"enabled", false}}}};
    std::ofstream(dir_ / "services.json") << s.dump(2);
  }
  game_ = std::make_unique<GameHarness>(
      HarnessOptions{.dataDir = dir_.path(), .assetsDir = bench::AssetsFolder(), .width = 720, .height = 1280});
  if (!game_->Start()) {
    why_ = "the game did not start (no off-screen video?)";
    return;
  }
  if (std::string notGl = bench::NotGl(renderer().Name()); !notGl.empty()) {
    why_ = notGl;
    return;
  }
  UserData::SetIsSkipHome(false);
  UserData::SetIsFirstInHome(false);
  SetPlayer(options.finished);
  DataController* data = DataController::Instance();
  if (!data) {
    why_ = "no data store";
    return;
  }
  // One save pads the list with random finished dolls up to the stored count, as the data store
  // does at start-up; dolls past the longest list it pads take the fallback outfit.
  data->SaveDollData({data->GetDefaultSkin(0), 0}, std::min(options.finished, DataController::kMaxPaddedDolls - 1));
  game_->AdvanceFrames(1);
  Loading* loading = UIManager::Instance() ? UIManager::Instance()->_loading.Get() : nullptr;
  if (!loading) {
    why_ = "no loading screen";
    return;
  }
  loading->DoneLoading();
  // Home can take some frames to appear after loading is done; the wait gives up after 600, and
  // the check below reports it.
  for (int i = 0; i < 600 && !home(); ++i) game_->AdvanceFrames(1);
  game_->AdvanceSeconds(1.2);
  if (!home()) why_ = "the game did not reach home";
}

// The game goes before dir_, the folder it was given for its data.
GameStage::~GameStage() { game_.reset(); }

engine::SdlRenderer& GameStage::renderer() { return static_cast<engine::SdlRenderer&>(game_->app().renderer()); }

Home* GameStage::home() const { return UIManager::Instance() ? UIManager::Instance()->Home() : nullptr; }

void GameStage::SetPlayer(int finished) {
  UserData::SetDollCompletedCount(finished);
  UserData::SetCurrentDollIndex(finished);
  UserData::SetDollStartCount(finished);
}

void GameStage::Frame(bool drawn) {
  game_->AdvanceFrames(1);
  if (!drawn) return;
  // Drawn means drawn: a frame equal to the one on screen would otherwise be skipped.
  game_->app().ForceRedraw();
  game_->app().Draw();
  Sync();
}

void GameStage::Sync() {
  uint8_t px[4];
  SDL_Rect r{0, 0, 1, 1};
  // Reading a pixel makes SDL flush its queued commands and wait for the result, so a timed frame
  // covers the drawing.
  SDL_RenderReadPixels(renderer().Handle(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
}

void GameStage::Record(engine::DrawList& list) {
  list.Clear();
  engine::CanvasRenderer::Build(game_->app().world(), renderer(), list);
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  for (engine::Overlay* o : engine::OverlayStack::All()) {
    if (o->Visible()) o->Draw(list, renderer(), screen);
  }
}

bool GameStage::OpenDressUp() {
  Home* h = home();
  GameController* gc = GameController::Instance();
  if (!h || !gc) {
    why_ = "no home or no gameplay controller";
    return false;
  }
  h->OnClickPlay();
  PrinceDrama* drama = gc->_princeDrama.Get();
  // Asked anew on each pass, because the washing step can begin or end while frames advance.
  auto washing = [&] { return drama && drama->GetNode()->ActiveInHierarchy() && drama->IsTutShown(); };
  // At most 1200 passes, ending early once the tiles show. While washing is on, each pass also
  // drags the cotton pad to the wash point's place on screen.
  for (int i = 0; i < 20 * 60 && !gc->IsItemsFrameShown(); ++i) {
    if (washing()) {
      const engine::Vec3 face = engine::Camera::Main()->WorldToScreenPoint(drama->_washPoint->Position());
      game_->Drag(game_->ScreenPointOf(drama->_cottonPad->node()), {face.x, face.y});
    }
    game_->AdvanceFrames(1);
  }
  game_->AdvanceSeconds(1.5);
  // Asked again after the settling time, so this catches both a loop that ran out and tiles that
  // went away meanwhile. Setting why_ also turns ok() false.
  if (!gc->IsItemsFrameShown()) {
    why_ = "the dress-up screen never showed its tiles";
    return false;
  }
  return true;
}
