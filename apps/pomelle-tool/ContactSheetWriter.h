#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/core/Configs.h"
#include "game/data/DefaultData.h"

namespace engine {
class Node;
}

namespace pomelle_app {

// `pomelle-tool --contact-sheet DIR`: per category, one picture of every item worn by every
// designer doll (a row of the dolls' default look with that one item put on), named by the
// category ("03-hair.png"), for a designer to scan for items that sit wrong on a doll.
class ContactSheetWriter {
 public:
  static constexpr int kColumns = 10;
  static constexpr float kCellWidth = 176, kCellHeight = 330, kMargin = 40, kHeader = 90, kRowLabel = 130;

  static int Run(engine::AppConfig config, const std::filesystem::path& dataFile, const std::filesystem::path& dir);
  // The page size that holds the largest category.
  static engine::Vec2 PageSize(int dolls, int mostItems);
  static std::string FileName(Configs::TOOL_PROGRESS progress);
  // Builds one category's page under `canvas`; returns its root.
  static engine::Node* BuildPage(engine::Node* canvas, const DefaultData& data, Configs::TOOL_PROGRESS progress);
};

}  // namespace pomelle_app
