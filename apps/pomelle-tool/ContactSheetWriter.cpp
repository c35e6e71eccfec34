/*
 * Renders one PNG per item category, with each item of the category worn by each default doll. Run
 * parses the data file, sizes the page for the fullest category and starts an Application at that
 * size. Then, per category, it builds a page, steps one frame, renders, crops and saves. BuildPage
 * takes its items from the ToolDataController that Run's onStart callback creates, so it can be
 * called after Init but not before. The dolls' looks come from the DefaultData that Run parsed
 * itself.
 */
#include "apps/pomelle-tool/ContactSheetWriter.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataJson.h"
#include "game/data/SkinCode.h"
#include "game/figures/DollController.h"
#include "game/tool/ToolDataController.h"
#include "game/tool/ToolManager.h"

namespace pomelle_app {
namespace {

using engine::Node;
using engine::Vec2;
using TOOL_PROGRESS = Configs::TOOL_PROGRESS;

// Indexed directly by the numeric value of TOOL_PROGRESS, so the order must follow that enum, and
// a new category needs its name here for both the page title and the file name.
const char* const kCategoryNames[] = {"skin",  "eyes",  "mouth", "hair",           "dress-top", "bottom", "coat",
                                      "socks", "shoes", "hand",  "head-accessory", "accessory", "earring"};

engine::Color Hex(const char* hex) {
  engine::Color c;
  engine::Color::Parse(hex, c);
  return c;
}

// Lets the layout count downward from the top left: anchor and pivot sit in the parent's top-left
// corner and y is negated, so a box at {40, 130} gets the anchored position {40, -130}.
Node* Box(Node* parent, const std::string& name, Vec2 topLeft, Vec2 size) {
  Node* n = Node::Create(name, parent);
  n->SetAnchors({0, 1}, {0, 1});
  n->SetPivot({0, 1});
  n->SetSizeDelta(size);
  n->SetAnchoredPosition({topLeft.x, -topLeft.y});
  return n;
}

void Label(Node* parent, const std::string& text, Vec2 topLeft, Vec2 size, float fontSize, engine::TextAnchor align) {
  auto* t = Box(parent, "Label", topLeft, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = Hex("#4A3B52");
  t->alignment = align;
  t->wrap = false;
}

// Rounds up to whole rows: 23 items give (23 + 9) / 10 = 3. An empty category still gets one row,
// which leaves room for the doll's label.
int Rows(int items) { return std::max(1, (items + ContactSheetWriter::kColumns - 1) / ContactSheetWriter::kColumns); }

}  // namespace

// For 8 dolls and 23 items the width is 80 + 130 + 10 * 176 = 1970 and the height 80 + 90 + 8 * 3
// * 330 = 8090. Zero dolls are sized as one.
Vec2 ContactSheetWriter::PageSize(int dolls, int mostItems) {
  return {2 * kMargin + kRowLabel + kColumns * kCellWidth,
          2 * kMargin + kHeader + std::max(1, dolls) * Rows(mostItems) * kCellHeight};
}

// The number is padded to two digits so that a plain sort by name keeps the category order, 09
// before 10.
std::string ContactSheetWriter::FileName(TOOL_PROGRESS progress) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%s.png", static_cast<int>(progress), kCategoryNames[static_cast<int>(progress)]);
  return buf;
}

Node* ContactSheetWriter::BuildPage(Node* canvas, const DefaultData& data, TOOL_PROGRESS progress) {
  ToolDataController* tool = ToolDataController::Instance();
  const auto items = tool->GetProgressData(progress);
  Node* page = Node::Create("ContactSheet", canvas);
  page->SetAnchors({0, 0}, {1, 1});
  page->SetSizeDelta({0, 0});
  auto* bg = page->AddComponent<engine::Image>();
  bg->color = Hex("#FFF8F0");
  bg->raycastTarget = false;
  const int dolls = static_cast<int>(data.ListDefaultDollData.size());
  Label(page,
        std::string(kCategoryNames[static_cast<int>(progress)]) + ": " + std::to_string(items.size()) + " items on " +
            std::to_string(dolls) + " dolls",
        {kMargin, kMargin}, {1200, 56}, 44, engine::TextAnchor::MiddleLeft);
  auto figure = engine::Resources::LoadTemplate("UI/Home/DollFigure");
  const int rows = Rows(static_cast<int>(items.size()));
  for (int d = 0; d < dolls; ++d) {
    // Each doll owns a block of `rows` cell rows: with two rows, doll 1 starts at 40 + 90 + 1 * 2
    // * 330 = 790.
    const float blockTop = kMargin + kHeader + d * rows * kCellHeight;
    if (d % 2 == 1) {
      // Far wider than the page, so the band reaches the right edge whatever the column constants
      // are.
      auto* band = Box(page, "Band", {0, blockTop}, {100000, rows * kCellHeight})->AddComponent<engine::Image>();
      band->color = Hex("#FFE9EF");
      band->raycastTarget = false;
    }
    Label(page, ToolManager::DollLabel(d), {kMargin, blockTop + 20}, {kRowLabel, 40}, 30,
          engine::TextAnchor::MiddleLeft);
    const auto look = ToolDataController::ConvertStringToListSkinData(data.ListDefaultDollData[d].DefaultSkin);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      // Fills left to right, then down: item 13 lands in column 3 of the second row, at x = 40 +
      // 130 + 3 * 176 = 698.
      const Vec2 cell{kMargin + kRowLabel + (i % kColumns) * kCellWidth, blockTop + (i / kColumns) * kCellHeight};
      Node* box = Box(page, items[i]._img.name, cell, {kCellWidth, kCellHeight});
      Label(box, items[i]._img.name, {0, kCellHeight - 44}, {kCellWidth, 34}, 24, engine::TextAnchor::MiddleCenter);
      // Without the figure template the page still shows its labels and bands.
      if (!figure) continue;
      Node* doll = engine::Instantiate(*figure, box);
      doll->SetAnchors({0.5f, 0}, {0.5f, 0});
      doll->SetAnchoredPosition({0, 58});
      doll->SetLocalScale({0.28f, 0.28f, 1});
      auto* controller = doll->GetComponent<DollController>();
      if (!controller) continue;
      // The whole default look goes on first, so that the item being shown is the last change made
      // to the doll.
      controller->SetDollData(look);
      const std::string& name = items[i]._img.name;
      // The type is read per item, not per category, because the dress-top page mixes tops and
      // dresses. Coats and dresses whose names end in "00" or "ne" have their slot reset before
      // ChangeSkin.
      const auto type = items[i]._itemType;
      if (name.size() >= 2 && (name.ends_with("00") || name.ends_with("ne"))) {
        if (type == Configs::ITEM_TYPE::COAT) controller->ResetCoat();
        if (type == Configs::ITEM_TYPE::DRESS) controller->ResetDress();
      }
      controller->ChangeSkin(ToolDataController::GetSkinLink(type, name), type);
    }
  }
  return page;
}

int ContactSheetWriter::Run(engine::AppConfig config, const std::filesystem::path& dataFile,
                            const std::filesystem::path& dir) {
  std::string text, error;
  DefaultData data;
  if (!engine::AtomicFile::Read(dataFile, text) || !DataJson::ReadDefaultData(text, data, error)) {
    std::cerr << "pomelle-tool: cannot read " << dataFile.string() << (error.empty() ? "" : ": " + error) << "\n";
    return 1;
  }
  if (!engine::DataPaths::EnsureFolder(dir)) return 1;
  // Set ahead of Init because the preview folders are counted below, and the window size that Init
  // needs depends on those counts.
  engine::Resources::SetRoot(config.assetsDir / "Resources");
  int most = 1;
  auto count = [](Configs::ITEM_TYPE t) {
    return static_cast<int>(engine::Resources::ListNames(SkinCode::PreviewFolder(t)).size());
  };
  for (int t = 0; t < SkinCode::kSlotCount; ++t) most = std::max(most, count(static_cast<Configs::ITEM_TYPE>(t)));
  // Tops and dresses share one page, so their counts add up: 14 tops and 12 dresses need 26 cells,
  // three rows, though neither type alone needs more than two.
  most = std::max(most, count(Configs::ITEM_TYPE::TOP) + count(Configs::ITEM_TYPE::DRESS));
  const Vec2 size = PageSize(static_cast<int>(data.ListDefaultDollData.size()), most);
  config.width = static_cast<int>(size.x);
  config.height = static_cast<int>(size.y);
  // `config` is a copy, so the caller's screenshot and run-length settings can be dropped here;
  // the loop below steps the frames itself.
  config.screenshot.clear();
  config.seconds = -1;
  config.frames = -1;
  engine::Application app;
  Node* canvas = nullptr;
  app.onStart = [&](engine::Application&) {
    // The path is given before the controller component is added, so it is in place when the
    // controller starts.
    ToolDataController::UseDataFile(dataFile);
    canvas = Node::Create("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = size;
    scaler->matchWidthOrHeight = 1;
    canvas->AddComponent<engine::Canvas>();
    Node::Create("ToolData", canvas)->AddComponent<ToolDataController>();
  };
  if (!app.Init(config)) return 1;
  int failures = 0;
  ToolDataController* tool = ToolDataController::Instance();
  const int dolls = static_cast<int>(data.ListDefaultDollData.size());
  for (int p = 0; p < ToolDataController::kCategoryCount; ++p) {
    const auto progress = static_cast<TOOL_PROGRESS>(p);
    Node* page = BuildPage(canvas, data, progress);
    app.Frame(engine::Application::kFixedStep);
    const auto file = dir / FileName(progress);
    // Every page is drawn at the size of the largest; each picture keeps only its own rows.
    const int rows = Rows(static_cast<int>(tool->GetProgressData(progress).size()));
    const float used = 2 * kMargin + kHeader + std::max(1, dolls) * rows * kCellHeight;
    // The canvas is matched by height, so this ratio turns layout units into pixels even if the
    // screen is not the size asked for. With a page 8090 high on a 4045 pixel screen it is 0.5,
    // and a used height of 2810 keeps 1405 pixel rows.
    const float scale = static_cast<float>(engine::Screen::height()) / size.y;
    engine::ImageData pixels;
    if (app.RenderCanvases(engine::Screen::width(), engine::Screen::height(), pixels) &&
        engine::ImageCodec::EncodePng(engine::Crop(pixels, {0, 0, static_cast<float>(pixels.width), used * scale}),
                                      file)) {
      std::cout << file.string() << "\n";
    } else {
      // A page that fails is counted and the rest are still written; one failure is enough for
      // exit code 1.
      ++failures;
    }
    // Removed at once, so that the next category is not rendered over this page.
    engine::DestroyImmediate(page);
  }
  app.Shutdown();
  return failures ? 1 : 0;
}

}  // namespace pomelle_app
