// Skin packs: a figure's "<path>Skins/" folder merges into the data Load gives, in file-name order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Both skins here dress only the top slot, and their sprites get the images prefix, so top00
// becomes Fig/parts/top00. top/top01 is defined here so that a pack can redefine it, while hair
// has a slot but no skin until a pack brings one.
const char* kFigure = R"({
  "images": "Fig/parts/",
  "bones": [{"name": "root"}],
  "slots": [{"name": "top", "bone": "root", "attachment": "top"}, {"name": "hair", "bone": "root"}],
  "skins": {"top/top00": {"top": {"top": {"sprite": "top00"}}}, "top/top01": {"top": {"top": {"sprite": "plain01"}}}}
})";

// Collects warning lines for as long as it lives. The listener holds this, so the object must stay
// where it was built, and lines is declared before id because members are built in that order and
// the vector must exist before the listener can fire.
struct Warnings {
  std::vector<std::string> lines;
  int id;
  Warnings()
      : id(Log::AddListener([this](LogLevel l, const std::string& line) {
          if (l == LogLevel::Warning) lines.push_back(line);
        })) {}
  ~Warnings() { Log::RemoveListener(id); }
  bool Mentions(const std::string& what) const {
    for (auto& l : lines)
      if (l.find(what) != std::string::npos) return true;
    return false;
  }
};

class SkinPacks : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::Root();
    dir_ = UniqueTempDir("pomelle_packs");
    // The folders come first: an ofstream does not create them, and Write does not report a file
    // it could not open.
    std::filesystem::create_directories(dir_ / "Fig" / "FigSkins");
    Write("Fig/Fig.json", kFigure);
    Resources::SetRoot(dir_);
    Resources::ClearCache();
    // Both tests load Fig/Fig, so a cached copy would hide the files this test writes.
    SkeletonData::ClearCache();
  }
  void TearDown() override {
    SkeletonData::ClearCache();
    Resources::ClearCache();
    Resources::SetRoot(saved_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  // Separate results for a missing skin and a missing attachment show in a failed check which
  // lookup came up empty.
  static std::string Sprite(const SkeletonData& d, const char* skin, const char* slot, const char* att) {
    const Skin* s = d.FindSkin(skin);
    if (!s) return "(no skin)";
    const RegionAttachment* a = s->GetAttachment(d.FindSlotIndex(slot), d.NameId(att));
    return a ? a->spritePath : "(none)";
  }

  std::filesystem::path saved_, dir_;
};

TEST_F(SkinPacks, MergeInNameOrderLaterReplacingEarlierWithAWarning) {
  // "b" comes after "a" whatever order the files were written in; a broken pack is skipped alone.
  Write("Fig/FigSkins/b_more.json", R"({"images": "Items/", "skins": {
    "hair/hair02": {"hair": {"hair": {"sprite": "hair02b"}}},
    "top/top01": {"top": {"top": {"sprite": "top01b"}}}}})");
  // Written after b_more but merged before it, so hair/hair02 ends as hair02b, not hair02a.
  Write("Fig/FigSkins/a_items.json", R"({"skins": {
    "hair/hair02": {"hair": {"hair": {"sprite": "hair02a"}}},
    "top/top01": {"top": {"top": {"sprite": "top01a"}, "extra": {"sprite": "x"}}},
    "top/top02": {"top": {"top": {"sprite": "top02"}}, "nosuchslot": {"a": {}}}}})");
  Write("Fig/FigSkins/c_broken.json", R"({"skins": {"top/top03": )");
  Write("Fig/FigSkins/d_wrong.json", R"({"skinz": {}})");
  Write("Fig/FigSkins/notes.txt", "not a pack but a text resource: skipped as malformed");

  Warnings w;
  auto data = SkeletonData::Load("Fig/Fig");
  ASSERT_TRUE(data);
  EXPECT_EQ(Sprite(*data, "top/top00", "top", "top"), "Fig/parts/top00");    // the figure's own skins stay
  EXPECT_EQ(Sprite(*data, "top/top02", "top", "top"), "Fig/parts/top02");    // a pack uses the figure's prefix
  EXPECT_EQ(Sprite(*data, "hair/hair02", "hair", "hair"), "Items/hair02b");  // or its own; b over a
  // A replaced skin is the later one only: nothing of the earlier definition is left over.
  EXPECT_EQ(Sprite(*data, "top/top01", "top", "top"), "Items/top01b");
  EXPECT_EQ(Sprite(*data, "top/top01", "top", "extra"), "(none)");
  // top00 and top01 from the figure plus hair02 and top02 from the packs; redefined names count
  // once.
  EXPECT_EQ(data->SkinNames().size(), 4u);

  EXPECT_TRUE(w.Mentions("\"top/top01\" defined again"));
  EXPECT_TRUE(w.Mentions("\"hair/hair02\" defined again"));
  EXPECT_TRUE(w.Mentions("c_broken"));
  EXPECT_TRUE(w.Mentions("d_wrong"));
  EXPECT_TRUE(w.Mentions("nosuchslot"));
  EXPECT_FALSE(data->HasSkin("top/top03"));

  EXPECT_EQ(SkeletonData::Load("Fig/Fig"), data);  // cached with its packs
}

TEST_F(SkinPacks, NoFolderNoWarningAndParsedTextTakesNoPacks) {
  Warnings w;
  std::filesystem::remove_all(dir_ / "Fig" / "FigSkins");
  auto data = SkeletonData::Load("Fig/Fig");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->SkinNames().size(), 2u);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(w.lines.empty()) << w.lines.front();

  std::filesystem::create_directories(dir_ / "Fig" / "FigSkins");
  // The pack is really there this time, so Parse, though given the same path, shows that it leaves
  // the folder alone.
  Write("Fig/FigSkins/a.json", R"({"skins": {"top/top09": {}}})");
  auto parsed = SkeletonData::Parse(kFigure, "Fig/Fig");
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(parsed->HasSkin("top/top09"));
}

}  // namespace
