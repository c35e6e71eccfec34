// `pomelle-tool --contact-sheet`: a picture per category, every item on every designer doll.
#include <gtest/gtest.h>

#include <filesystem>

#include "apps/pomelle-tool/ContactSheetWriter.h"
#include "engine/core/StaticState.h"
#include "support/game/ToolSupport.h"

TEST(ToolContactSheet, WritesOnePicturePerCategory) {
  TempFolder temp("pomelle_sheet");
  const auto& dir = temp.path();
  engine::AppConfig config;
  config.assetsDir = POMELLE_SOURCE_ASSETS;
  config.dataDir = dir / "app";
  config.headless = true;
  // Static state is cleared before the run so that nothing left by an earlier test reaches it, and
  // again after it so that the tool's own singletons do not leak into the next test.
  engine::StaticState::ResetAll();
  ASSERT_EQ(pomelle_app::ContactSheetWriter::Run(config, ToolScreenFiles::Shipped(), dir / "sheets"), 0);
  engine::StaticState::ResetAll();
  for (int p = 0; p < ToolDataController::kCategoryCount; ++p) {
    const auto file =
        dir / "sheets" / pomelle_app::ContactSheetWriter::FileName(static_cast<Configs::TOOL_PROGRESS>(p));
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // Existence alone would accept an empty or cut-off picture, so each file must also exceed
    // 10000 bytes.
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
  }
  EXPECT_EQ(pomelle_app::ContactSheetWriter::FileName(Configs::TOOL_PROGRESS::HEAD_ACCESSORY), "10-head-accessory.png");
}
