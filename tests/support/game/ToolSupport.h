/*
 * Runs the authoring tool inside a test on a data file in a temporary folder; the shipped file is
 * only read and copied. A test may write its own file first, then calls Open, which starts the
 * harness with the tool in place of the game and keeps pointers to the screen and its data
 * controller. The tile, tap and click helpers work through those, so they need Open to have
 * succeeded. FileData parses the file again to show what is on disk.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/pomelle-tool/ToolLauncher.h"
#include "engine/core/Node.h"
#include "game/data/DataJson.h"
#include "game/tool/ItemDataController.h"
#include "game/tool/ToolDataController.h"
#include "game/tool/ToolManager.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

struct ToolScreenFiles {
  static std::filesystem::path Shipped() {
    return std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources" / "DefaultData" / "DefaultDollData.json";
  }
};

// The authoring screen in-process on a data file of its own, in a desktop window.
class ToolScreen : public ::testing::Test {
 protected:
  static std::filesystem::path ShippedFile() { return ToolScreenFiles::Shipped(); }
  static std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are written
  // out before Open starts the tool on them.
  static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  DefaultData FileData() {
    DefaultData d;
    std::string error;
    EXPECT_TRUE(DataJson::ReadDefaultData(ReadBytes(file), d, error)) << error;
    return d;
  }

  void SetUp() override {
    dir = temp.path();
    file = dir / "DefaultDollData.json";
  }
  // Ends the application while the fixture's other members, the temporary folder among them, are
  // still alive.
  void TearDown() override { game.reset(); }
  // Opens the screen on `file` (which the test may have written first).
  void Open() {
    HarnessOptions o;
    o.width = 1440;
    o.height = 900;
    o.dataDir = dir / "app";
    // The callback takes a copy of the path, so it does not depend on the fixture.
    auto f = file;
    o.onStart = [f](engine::Application& app) { pomelle_app::StartTool(app, f); };
    game = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(game->Start());
    game->AdvanceFrames(2);
    screen = ToolManager::Instance();
    data = ToolDataController::Instance();
    ASSERT_TRUE(screen && data);
  }
  void OpenShipped() {
    WriteBytes(file, ReadBytes(ShippedFile()));
    Open();
  }
  bool Tap(const std::string& path) {
    bool ok = game->Tap(path);
    game->AdvanceFrames(1);
    return ok;
  }
  // The tiles under the items holder, in order.
  template <typename T>
  std::vector<T*> Tiles() {
    std::vector<T*> out;
    for (auto& child : screen->_itemsHolder->Children()) {
      if (auto* t = child->GetComponent<T>()) out.push_back(t);
    }
    return out;
  }
  // Gives the first match in holder order, or null when no tile has that sprite; Click reports a
  // null as a test failure.
  template <typename T>
  T* TileNamed(const std::string& name) {
    for (T* t : Tiles<T>()) {
      if (t->SpriteName() == name) return t;
    }
    return nullptr;
  }
  void Click(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    game->AdvanceFrames(1);  // rebuilt tiles take their grid places in the frame's layout
    game->TapAt(game->ScreenPointOf(c->node()));
    game->AdvanceFrames(1);
  }

  TempFolder temp{"pomelle_tool"};
  std::filesystem::path dir, file;
  std::unique_ptr<GameHarness> game;
  ToolManager* screen = nullptr;
  ToolDataController* data = nullptr;
};
