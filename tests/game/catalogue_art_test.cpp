// The catalogue as shipped: every manifest item has its preview picture and its skin on the doll
// skeleton (with the skin packs), and every picture a skin names resolves. A scenario writes
// contact sheets (items on every designer doll, outfits, previews) to the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "support/game/ContactSheet.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

const std::filesystem::path kRes = std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources";

nlohmann::json Manifest() {
  std::ifstream in(kRes / "DefaultData" / "ItemManifest.json");
  return nlohmann::json::parse(in);
}

// Skin links in skin-code slot order: "00" is the plain item, "ne" none.
const char* kFolders[] = {"skin",  "hair",  "eyes",          "dress",     "top",  "coat",  "bottom",
                          "socks", "shoes", "headaccessory", "accessory", "hand", "mouth", "earring"};
const char* kStems[] = {"skin",  "hair",  "eyes", "dress",     "top",  "coat",  "bottom",
                        "socks", "shoes", "ha",   "accessory", "hand", "mouth", "earring"};

std::vector<std::string> SkinsOfCode(const std::string& code) {
  std::vector<std::string> out = {"skindefault"};
  for (int i = 1; i < 14; ++i) out.push_back(std::string(kFolders[i]) + "/" + kStems[i] + "00");
  for (int i = 0; i < 14 && 2 * i + 1 < static_cast<int>(code.size()); ++i) {
    std::string n = code.substr(2 * i, 2);
    out.push_back(std::string(kFolders[i]) + "/" + kStems[i] + (n == "ne" ? "none" : n));
  }
  out.push_back("dirty/dirty_none");
  return out;
}

class CatalogueArt : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::Root();
    Resources::SetRoot(kRes);
    SkeletonData::ClearCache();
  }
  void TearDown() override {
    SkeletonData::ClearCache();
    Resources::SetRoot(saved_);
  }
  std::filesystem::path saved_;
};

TEST_F(CatalogueArt, EveryItemHasAPreviewAndASkinThatDraws) {
  auto data = SkeletonData::Load("Figures/Doll/Doll");
  ASSERT_TRUE(data);
  auto manifest = Manifest();
  ASSERT_GT(manifest["items"].size(), 100u);
  for (auto& item : manifest["items"]) {
    std::string name = item["name"], link = item["skinLink"], preview = item["preview"];
    SCOPED_TRACE(name);
    EXPECT_FALSE(Resources::Resolve(preview, {".svg", ".png"}).empty()) << "no preview " << preview;
    ASSERT_TRUE(data->HasSkin(link)) << "no skin " << link;
    int drawn = 0;
    for (auto& e : data->FindSkin(link)->Entries()) {
      if (e.attachment->spritePath.empty()) continue;
      EXPECT_NE(e.attachment->GetSprite(), nullptr) << e.attachment->spritePath;
      ++drawn;
    }
    // The slot's empty item (its tile says "none") is the one skin that must draw nothing.
    const bool empty = name.size() > 2 && name.compare(name.size() - 2, 2, "00") == 0;
    if (empty) {
      EXPECT_EQ(drawn, 0) << "the empty item draws: " << link;
    } else {
      EXPECT_GT(drawn, 0) << "skin shows nothing: " << link;
    }
  }
}

TEST_F(CatalogueArt, BotOutfitsAndDollDefaultsNameExistingSkins) {
  auto data = SkeletonData::Load("Figures/Doll/Doll");
  ASSERT_TRUE(data);
  std::ifstream in(kRes / "DefaultData" / "DataControllerScene.json");
  auto scene = nlohmann::json::parse(in);
  std::vector<std::string> codes = scene["_comboSetSkinData"];
  const auto manifest = Manifest();  // a loop over a member of a temporary would read freed memory
  for (auto& d : manifest["dolls"]) codes.push_back(d["defaultSkin"]);
  for (auto& code : codes) {
    for (auto& s : SkinsOfCode(code)) EXPECT_TRUE(data->HasSkin(s)) << code << ": " << s;
  }
  for (auto& icon : scene["_listEmojiIcon"]) {
    EXPECT_FALSE(Resources::Resolve(icon.get<std::string>(), {".svg", ".png"}).empty()) << icon;
  }
}

// ---- contact sheets ---------------------------------------------------------------------------

class Sheet : public ContactSheet {
 public:
  explicit Sheet(GameHarness& game) : ContactSheet(game, "CatalogueSheet") {}

  void Doll(const std::vector<std::string>& skins, Vec2 pos, float scale) {
    SkeletonGraphic* g = AddFigure("Figures/Doll/Doll", pos, scale);
    if (!g) return;
    Dress(*g, skins);
    Hold(*g, 0);
  }

  // A doll seen through a window of `cell` canvas units at `pos`, with its point `focus` (figure
  // units from the feet) in the window's middle: small items at a size one can judge.
  void CloseUp(const std::vector<std::string>& skins, Vec2 pos, Vec2 cell, float scale, Vec2 focus) {
    Node* window = Node::Create("CloseUp", root_);
    window->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    window->SetAnchoredPosition(pos);
    window->SetSizeDelta(cell);
    window->AddComponent<Image>()->color = Color{0.93f, 0.89f, 0.97f, 1};
    window->AddComponent<Mask>();
    Node* n = Node::Create("Figure", window);
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetAnchoredPosition({-focus.x * scale, -focus.y * scale});
    n->SetSizeDelta({0, 0});
    n->SetLocalScale({scale, scale, 1});
    auto* g = n->AddComponent<SkeletonGraphic>();
    if (!g->Load("Figures/Doll/Doll")) return;
    Dress(*g, skins);
    Hold(*g, 0);
  }

  void Picture(const std::string& path, Vec2 pos, float size) {
    Node* n = Node::Create("Preview", root_);
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta({size, size});
    auto* tile = n->AddComponent<Image>();
    tile->color = Color{1, 0.82f, 0.86f, 1};
    Node* p = Node::Create("Picture", n);
    p->SetAnchors({0, 0}, {1, 1});
    p->SetSizeDelta({0, 0});
    p->AddComponent<Image>()->sprite = Resources::LoadSprite(path);
  }
};

TEST(CatalogueArtSheet, WritesContactSheets) {
  HarnessOptions options;
  options.width = 720;
  options.height = 1280;
  GameHarness game(options);
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  auto manifest = Manifest();
  std::vector<std::string> dollCodes;
  for (auto& d : manifest["dolls"]) dollCodes.push_back(d["defaultSkin"]);

  std::map<std::string, std::vector<nlohmann::json>> byFolder;
  for (auto& item : manifest["items"]) byFolder[item["folder"]].push_back(item);

  for (auto& [folder, items] : byFolder) {
    {  // previews in a grid
      Sheet sheet(game);
      for (size_t i = 0; i < items.size(); ++i) {
        Vec2 pos{-270.0f + 135 * (i % 5), 480.0f - 135 * (i / 5)};
        sheet.Picture(items[i]["preview"], pos, 120);
      }
      sheet.Write("catalogue_previews_" + folder + ".png");
    }
    if (folder == "skin") continue;
    // every item of the folder, each on the next designer doll in turn, over its default outfit
    Sheet sheet(game);
    for (size_t i = 0; i < items.size(); ++i) {
      auto skins = SkinsOfCode(dollCodes[i % dollCodes.size()]);
      std::string link = items[i]["skinLink"];
      if (folder == "dress") {
        skins.push_back("top/topnone");
        skins.push_back("bottom/bottomnone");
      }
      skins.push_back(link);
      Vec2 pos{-288.0f + 144 * (i % 5), 330.0f - 410 * (i / 5)};
      sheet.Doll(skins, pos, 0.24f);
    }
    sheet.Write("catalogue_dolls_" + folder + ".png");
    // the small items up close; a necklace over a coat, as it is worn
    const std::map<std::string, std::pair<float, Vec2>> closeUps = {{"earring", {1.0f, {0, 760}}},
                                                                    {"headaccessory", {0.95f, {0, 880}}},
                                                                    {"accessory", {0.8f, {0, 560}}},
                                                                    {"hand", {1.2f, {100, 380}}}};
    if (auto c = closeUps.find(folder); c != closeUps.end()) {
      Sheet near(game);
      for (size_t i = 0; i < items.size(); ++i) {
        auto skins = SkinsOfCode(dollCodes[i % dollCodes.size()]);
        if (folder == "accessory") skins.push_back("coat/coat02");
        skins.push_back(items[i]["skinLink"]);
        near.CloseUp(skins, {-235.0f + 235 * (i % 3), 465.0f - 310 * (i / 3)}, {225, 300}, c->second.first,
                     c->second.second);
      }
      near.Write("catalogue_closeups_" + folder + ".png");
    }
  }

  // complete outfits: one with a dress, two with top, bottom and coat, on each designer doll
  const char* outfits[][9] = {
      {"dress/dress02", "shoes/shoes01", "socks/socks02", "headaccessory/ha01", "accessory/accessory01", "hand/hand02",
       "earring/earring02", "hair/hair01", ""},
      {"top/top01", "bottom/bottom04", "coat/coat07", "shoes/shoes03", "headaccessory/ha09", "accessory/accessory02",
       "hand/hand03", "hair/hair04", "socks/socks04"},
      {"top/top05", "bottom/bottom01", "coat/coat02", "shoes/shoes04", "socks/socks05", "headaccessory/ha02",
       "accessory/accessory05", "hand/hand04", "hair/hair03"},
  };
  for (size_t d = 0; d < dollCodes.size(); ++d) {
    Sheet sheet(game);
    for (int o = 0; o < 3; ++o) {
      auto skins = SkinsOfCode(dollCodes[d]);
      if (o == 0) {
        skins.push_back("top/topnone");
        skins.push_back("bottom/bottomnone");
      }
      for (const char* s : outfits[o])
        if (*s) skins.push_back(s);
      sheet.Doll(skins, {-230.0f + 230 * o, -560}, 0.55f);
    }
    sheet.Write("catalogue_outfits_doll" + std::to_string(d) + ".png");
  }
}

}  // namespace
