#pragma once
// The whole game opened on home with a scripted rewarded fill and free space, and a way to the
// capture screen of the current doll from its background step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageCodec.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/photos/Album.h"
#include "game/photos/ButtonCapture.h"
#include "game/photos/Capture.h"
#include "game/photos/PhotoFiles.h"
#include "game/ui/Toast.h"
#include "game/ui/UIManager.h"
#include "game/ui/Warning.h"
#include "services/Services.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"
#include "support/game/HomeSupport.h"

namespace photos_test {

inline const std::string kCanvas = "GameManager/Canvas/";
inline const std::string kCapture = kCanvas + "GamePlay/GamePlay/Capture/";
inline const std::string kAlbum = kCanvas + "PopupParent/Album/";
// The player's text, as the player reads it: a line break after the mark, then a space.
inline const std::string kLowSpace = "Insufficient storage available!\n Retry?";
inline const std::string kWarning = kCanvas + "PopupParent/Warning/Panel/";

class PhotoGame : public ::testing::Test {
 protected:
  // `fillRate` scripts the rewarded ads of the poses.
  void Begin(double fillRate = 1, int width = 450, int height = 800) {
    dir = UniqueTempDir("pomelle_photos");
    dirs.push_back(dir);  // a second game in one test has its own, removed with the first
    std::filesystem::create_directories(dir);
    nlohmann::json s = {{"analytics", {{"checkLatency", 0.1}}},
                        {"mediation",
                         {{"initLatency", 0.1},
                          {"loadLatency", 0.2},
                          {"fillRate", fillRate},
                          {"interstitialSeconds", 1},
                          {"rewardedSeconds", 1}}},
                        {"mobileads", {{"fillRate", 0}}}};
    std::ofstream(dir / "services.json") << s.dump(2);
    HarnessOptions options;
    options.dataDir = dir;
    options.width = width;
    options.height = height;
    game = std::make_unique<GameHarness>(options);
    if (listener) engine::Log::RemoveListener(listener);  // a second game in one test
    listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    engine::Platform::SetFreeSpaceQuery([this](const std::filesystem::path&) { return freeSpace; });
    ASSERT_TRUE(game->Start());
  }
  void TearDown() override {
    engine::Platform::SetFreeSpaceQuery(nullptr);
    engine::Log::RemoveListener(listener);
    game.reset();
    for (const auto& d : dirs) std::filesystem::remove_all(d);
  }

  Home* OpenHome() { return home_test::OpenHome(*game, {}); }

  // From home: plays the current doll, puts it at its background step and goes on to the camera.
  Capture* OpenCapture() {
    if (!UIManager::Instance()->Home() && !OpenHome()) return nullptr;
    if (!game->Tap(home_test::kHome + "Content/PlayButton")) return nullptr;
    game->AdvanceSeconds(2);
    return NextToCapture();
  }
  // The dress-up screen already open: from the background step on to the camera.
  Capture* NextToCapture() {
    GameController* gc = GameController::Instance();
    UserData::SetCurrentProgress(Configs::PROGRESS_TYPE::BACK_GROUND);
    gc->SetUpGamePlay();
    game->AdvanceSeconds(0.5);
    gc->OnClickNextStep();
    game->AdvanceSeconds(1.5);
    Capture* capture = gc->_capture.Get();
    return capture && capture->IsShown() ? capture : nullptr;
  }
  // Full-screen ads close themselves in headless runs; waits until none covers the game.
  void WaitForAds(double seconds = 8) {
    for (int i = 0; i < seconds * 60 && engine::OverlayStack::GameSuspended(); ++i) game->AdvanceFrames(1);
    game->AdvanceSeconds(0.3);
  }
  // Presses the shutter and waits out the flash, the render, the save and the battle's delay.
  void Shoot() {
    ASSERT_TRUE(game->Tap(kCapture + "Frame/Pose" + std::to_string(Selected()) + "/Selected/Shutter"));
    game->AdvanceSeconds(2);
  }
  int Selected() {
    Capture* c = GameController::Instance()->_capture.Get();
    for (size_t i = 0; i < c->_listButtonCapture.size(); ++i)
      if (c->_listButtonCapture[i] == c->_buttonCaptureSelected) return static_cast<int>(i);
    return -1;
  }
  // The doll's animation on track 0: "Pose1", "Pose2", "Idle"...
  std::string DollAnimation() {
    auto* graphic = GameController::Instance()->_doll->GetComponent<engine::SkeletonGraphic>();
    const engine::TrackEntry* t = graphic && graphic->state() ? graphic->state()->GetCurrent(0) : nullptr;
    return t && t->animation ? t->animation->name : "";
  }
  bool WarningShown(const std::string& text) {
    Warning* w = UIManager::Instance()->CurrentWarning();
    return w && w->GetNode()->ActiveSelf() && w->_contentText && w->_contentText->text == text;
  }
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (Toast* t : UIManager::Instance()->GetNode()->GetComponentsInChildren<Toast>())
      out.push_back(t->_text ? t->_text->text : "");
    return out;
  }
  bool Logged(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Events() {
    services::Services::Flush();
    std::vector<std::string> out;
    std::ifstream in(dir / "Data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line).at("name"));
    return out;
  }
  void Shot(const std::string& name) { EXPECT_TRUE(game->Screenshot(game->ArtifactPath("photos_" + name + ".png"))); }

  std::filesystem::path dir;
  std::vector<std::filesystem::path> dirs;
  std::unique_ptr<GameHarness> game;
  std::uint64_t freeSpace = 4096;
  std::vector<std::string> lines;
  int listener = 0;
};

}  // namespace photos_test
