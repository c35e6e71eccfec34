// The doll and prince figures as shipped: every name the game composes or plays exists, every
// picture resolves and rasterises at its drawn size, and "none" items hide all that "00" shows.
// One scenario writes contact sheets of the figures to the build folder for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Image.h"
#include "support/game/ContactSheet.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

// Item folders and stems in skin-code slot order (the head accessory's stem is "ha").
const std::vector<std::pair<std::string, std::string>> kItemKinds = {
    {"hair", "hair"},        {"eyes", "eyes"},           {"dress", "dress"}, {"top", "top"},
    {"coat", "coat"},        {"bottom", "bottom"},       {"socks", "socks"}, {"shoes", "shoes"},
    {"headaccessory", "ha"}, {"accessory", "accessory"}, {"hand", "hand"},   {"mouth", "mouth"},
    {"earring", "earring"}};

// Builds the list from six fixed names, the body skins skin00 to skin04 and a plain and an empty
// item for each of the 13 kinds, 37 names in all. EveryNameTheGameUsesExists looks each of them up
// in the doll's data.
std::vector<std::string> DollSkins() {
  std::vector<std::string> names = {"skindefault",       "dress/dressdirty",  "dirty/dirty_none",
                                    "dirty/dirty_white", "dirty/dirty_black", "dirty/dirty_uglyface"};
  for (int i = 0; i <= 4; ++i) names.push_back("skin/skin0" + std::to_string(i));
  // Folder and stem are joined separately because they can differ: the head accessory gives
  // "headaccessory/ha00" and "headaccessory/hanone".
  for (auto& [folder, stem] : kItemKinds) {
    names.push_back(folder + "/" + stem + "00");
    names.push_back(folder + "/" + stem + "none");
  }
  return names;
}

struct Figure {
  const char* path;
  std::vector<std::string> skins;
  std::vector<std::string> animations;
};

// The two figures spell their resting animation differently, "Idle" for the doll and "idle" for
// the prince; the names must stay exactly as the data has them.
std::vector<Figure> Figures() {
  return {{"Figures/Doll/Doll", DollSkins(), {"Idle", "Anim1", "Anim2", "Anim3", "sad", "Pose1", "Pose2", "Pose3"}},
          {"Figures/Prince/Prince",
           {"skin/skin01", "skin/skin02", "skin/skin03", "skin/skin04"},
           {"idle", "thinking", "choose", "reject"}}};
}

// Points the process-wide resource root at the source assets for the length of one test and puts
// the former root back afterwards. These tests read the data directly and start no game.
class FiguresArt : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::Root();
    Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources");
    // Cleared after the root changes, so skeletons loaded earlier under another root are not
    // reused here.
    SkeletonData::ClearCache();
  }
  void TearDown() override {
    // The same in reverse: nothing loaded from the source assets may stay cached for a later test
    // that runs under the restored root.
    SkeletonData::ClearCache();
    Resources::SetRoot(saved_);
  }
  std::filesystem::path saved_;
};

// Reduces a skin to its set of (slot, name id) pairs, ignoring which picture each one holds. Two
// skins with equal sets fill exactly the same places. Compare only skins of the same skeleton
// data, since the ids are looked up through that data.
std::set<std::pair<int, int>> Keys(const Skin& skin) {
  std::set<std::pair<int, int>> keys;
  for (auto& e : skin.Entries()) keys.insert({e.Slot(), e.NameId()});
  return keys;
}

TEST_F(FiguresArt, EveryNameTheGameUsesExists) {
  for (const Figure& f : Figures()) {
    SCOPED_TRACE(f.path);
    auto data = SkeletonData::Load(f.path);
    ASSERT_TRUE(data);
    for (auto& s : f.skins) EXPECT_TRUE(data->HasSkin(s)) << "skin " << s;
    for (auto& a : f.animations) {
      // Asserted rather than expected, because the next line dereferences the animation. Missing
      // skins are only expected, so one run reports all of them.
      ASSERT_TRUE(data->HasAnimation(a)) << "animation " << a;
      EXPECT_GT(data->FindAnimation(a)->duration, 0.2f) << a;
    }
  }
}

// Walks every skin in the data, not just those listed in Figures(), so a newly added skin is
// covered without touching this test.
TEST_F(FiguresArt, EveryPictureResolvesAndRastersAtItsDrawnSize) {
  for (const Figure& f : Figures()) {
    auto data = SkeletonData::Load(f.path);
    ASSERT_TRUE(data) << f.path;
    // Starts afresh for each figure, as does the count below.
    std::set<std::string> decoded;
    int pictures = 0;
    for (auto& skinName : data->SkinNames()) {
      for (auto& e : data->FindSkin(skinName)->Entries()) {
        const RegionAttachment* a = e.attachment;
        if (a->spritePath.empty()) continue;  // a "none" or empty "00" part: shows nothing on purpose
        SCOPED_TRACE(std::string(f.path) + " skin " + skinName + " attachment " + a->name);
        Sprite* sprite = a->GetSprite();
        ASSERT_NE(sprite, nullptr) << a->spritePath;
        // nanosvg rasterises at the picture's own size: it must be the size the part is drawn at.
        EXPECT_NEAR(sprite->PixelSize().x, a->width, 1.0f);
        EXPECT_NEAR(sprite->PixelSize().y, a->height, 1.0f);
        // Decoding is done once per picture, but the size checks above run for every attachment,
        // since two parts may share a picture and still be drawn at different sizes.
        if (!decoded.insert(a->spritePath).second) continue;
        ImageData img;
        ASSERT_TRUE(ImageCodec::Decode(sprite->Path(), img));
        int opaque = 0;
        // Starts at 3 and steps by 4 to read only the alpha of each pixel. An alpha of 25 counts
        // as visible, 24 does not.
        for (size_t i = 3; i < img.pixels.size(); i += 4) opaque += img.pixels[i] > 24;  // soft shadows count too
        EXPECT_GT(opaque, 20) << "picture draws (almost) nothing: " << a->spritePath;
        ++pictures;
      }
    }
    // Guards against passing on nothing: if the sprite paths were all empty, the loop would skip
    // every entry and check no picture.
    EXPECT_GT(pictures, 20) << f.path;
  }
}

TEST_F(FiguresArt, NoneItemsReplaceEverythingTheirPlainItemDraws) {
  auto data = SkeletonData::Load("Figures/Doll/Doll");
  ASSERT_TRUE(data);
  for (auto& [folder, stem] : kItemKinds) {
    SCOPED_TRACE(folder);
    const Skin* zero = data->FindSkin(folder + "/" + stem + "00");
    const Skin* none = data->FindSkin(folder + "/" + stem + "none");
    ASSERT_TRUE(zero && none);
    // The sets must match both ways. A key missing from the "none" item would leave that part of
    // the plain item showing when "none" is added over it.
    EXPECT_EQ(Keys(*zero), Keys(*none));
    for (auto& e : none->Entries()) EXPECT_TRUE(e.attachment->spritePath.empty()) << e.attachment->name;
  }
  // The dirty dress and every overlay stay within the names the plain items already carry, so
  // taking them off (adding the plain item again) leaves nothing behind.
  auto base = Keys(*data->FindSkin("dress/dress00"));
  // Being a subset is enough here: adding dress00 again overwrites each key the dirty dress has
  // set.
  for (auto& e : data->FindSkin("dress/dressdirty")->Entries()) EXPECT_TRUE(base.contains({e.Slot(), e.NameId()}));
  auto clean = Keys(*data->FindSkin("dirty/dirty_none"));
  for (const char* d : {"dirty/dirty_white", "dirty/dirty_black", "dirty/dirty_uglyface"}) {
    EXPECT_EQ(Keys(*data->FindSkin(d)), clean) << d;
  }
}

// Dresses a skeleton in the plain items, then checks the pictures it shows at rest and those its
// animations switch to.
TEST_F(FiguresArt, PlainDollShowsABodyInEverySlotAndEveryKeyedName) {
  auto data = SkeletonData::Load("Figures/Doll/Doll");
  ASSERT_TRUE(data);
  auto combined = std::make_shared<Skin>("character-base");
  combined->AddSkin(*data->FindSkin("skindefault"));
  for (auto& [folder, stem] : kItemKinds) combined->AddSkin(*data->FindSkin(folder + "/" + stem + "00"));
  combined->AddSkin(*data->FindSkin("dirty/dirty_none"));
  Skeleton skeleton(data);
  skeleton.SetSkin(combined);
  for (auto& slot : skeleton.Slots()) {
    const std::string& name = data->SlotAt(slot.index).name;
    // Only these slots must show something; the others, such as clothing, may be empty on a plain
    // doll.
    bool body = name.starts_with("body_") || name == "eyes" || name == "mouth" || name.starts_with("hair_");
    if (!body) continue;
    ASSERT_NE(slot.attachment, nullptr) << name;
    EXPECT_FALSE(slot.attachment->spritePath.empty()) << name;
  }
  // Every name an animation switches a slot to (the blink, the sad brows) has a picture.
  for (auto& animName : data->AnimationNames()) {
    for (auto& tl : data->FindAnimation(animName)->attachments) {
      for (auto& key : tl.keys) {
        // A negative id names no attachment, so there is no picture to look for.
        if (key.name < 0) continue;
        // Resolved on the skeleton wearing the combined skin, so a name counts as found only if
        // the plain doll can show it.
        const RegionAttachment* a = skeleton.ResolveAttachment(tl.slot, key.name);
        EXPECT_TRUE(a && !a->spritePath.empty()) << animName << ": " << data->NameOf(key.name);
      }
    }
  }
}

// ---- contact sheets ---------------------------------------------------------------------------

struct Shot {
  std::vector<std::string> skins;  // added in order onto a fresh combined skin
  // Left empty, no animation is started.
  std::string animation;
  float time = 0;
};

class Sheet : public ContactSheet {
 public:
  explicit Sheet(GameHarness& game) : ContactSheet(game, "FigureSheet") {}

  // Dresses the figure first, then starts the animation and holds it at the shot's time. A figure
  // that could not be added is left out of the sheet.
  void Add(const char* skeleton, const Shot& shot, Vec2 pos, float scale) {
    SkeletonGraphic* g = AddFigure(skeleton, pos, scale);
    if (!g) return;
    Dress(*g, shot.skins);
    // Only the exact name "Idle" loops; the prince's "idle" is played without looping.
    if (!shot.animation.empty()) g->state()->SetAnimation(0, shot.animation, shot.animation == "Idle");
    Hold(*g, shot.time);
  }
};

// The result is an ordered list: base, plain items, then the body skin. Callers append further
// skins, which go on top.
std::vector<std::string> PlainDoll(const std::string& skin) {
  std::vector<std::string> s = {"skindefault"};
  for (auto& [folder, stem] : kItemKinds) s.push_back(folder + "/" + stem + "00");
  s.push_back(skin);
  return s;
}

// Has its own suite name because GoogleTest does not allow TEST and TEST_F in one suite. Each
// sheet lives in its own block, so it is destroyed before the next one is filled.
TEST(FiguresArtSheet, WritesContactSheets) {
  HarnessOptions options;
  options.width = 720;
  options.height = 1280;
  GameHarness game(options);
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  const char* doll = "Figures/Doll/Doll";
  {
    Sheet sheet(game);
    for (int i = 0; i <= 4; ++i) {
      // Three dolls above and two centred below: x is -230, 0 and 230 in the first row, then -115
      // and 115.
      Vec2 pos = i < 3 ? Vec2{-230.0f + 230 * i, 120} : Vec2{-115.0f + 230 * (i - 3), -520};
      sheet.Add(doll, {PlainDoll("skin/skin0" + std::to_string(i)), "", 0}, pos, 0.55f);
    }
    sheet.Write("figures_doll_skins.png");
  }
  {
    Sheet sheet(game);
    const char* dirt[] = {"dirty/dirty_none", "dirty/dirty_white", "dirty/dirty_black", "dirty/dirty_uglyface"};
    for (int i = 0; i < 4; ++i) {
      auto skins = PlainDoll("skin/skin0" + std::to_string(i + 1));
      // Order matters: the empty top and bottom replace the plain ones already in the list, then
      // come the dirty dress and the dirt.
      skins.push_back("top/topnone");
      skins.push_back("bottom/bottomnone");
      skins.push_back("dress/dressdirty");
      skins.push_back(dirt[i]);
      // close-ups of face and dress, two by two
      sheet.Add(doll, {skins, "", 0}, {-180.0f + 360 * (i % 2), i < 2 ? -270.0f : -920.0f}, 0.75f);
    }
    sheet.Write("figures_doll_dirty.png");
  }
  {
    Sheet sheet(game);
    // Each animation is paired with the time at which it is held for the picture.
    const std::pair<const char*, float> anims[] = {{"Idle", 2.75f}, {"Anim1", 0.8f}, {"Anim2", 0.42f}, {"Anim3", 2.0f},
                                                   {"sad", 2.0f},   {"Pose1", 2.0f}, {"Pose2", 2.0f},  {"Pose3", 2.0f}};
    for (int i = 0; i < 8; ++i) {
      Vec2 pos{-270.0f + 180 * (i % 4), i < 4 ? 160.0f : -480.0f};
      // Skins repeat per row of four: index 5 is Pose1 on skin02, at x -90 in the lower row.
      sheet.Add(doll, {PlainDoll("skin/skin0" + std::to_string(i % 4 + 1)), anims[i].first, anims[i].second}, pos,
                0.4f);
    }
    sheet.Write("figures_doll_animations.png");
  }
  {
    Sheet sheet(game);
    // The large scale needs the figure moved far down to bring its face into the picture.
    sheet.Add(doll, {PlainDoll("skin/skin02"), "", 0}, {0, -1150}, 1.9f);
    sheet.Write("figures_doll_face.png");
  }
  {
    Sheet sheet(game);
    const char* prince = "Figures/Prince/Prince";
    const std::pair<const char*, float> anims[] = {
        {"idle", 2.0f}, {"thinking", 2.0f}, {"choose", 2.0f}, {"reject", 0.3f}};
    for (int i = 0; i < 4; ++i) {
      std::string look = "skin/skin0" + std::to_string(i + 1);
      // Each column shows one look twice, without an animation above and in its animation below. A
      // single skin is the prince's whole look, so no item list is needed.
      sheet.Add(prince, {{look}, "", 0}, {-270.0f + 180 * i, 110}, 0.48f);
      sheet.Add(prince, {{look}, anims[i].first, anims[i].second}, {-270.0f + 180 * i, -560}, 0.48f);
    }
    sheet.Write("figures_prince.png");
  }
}

}  // namespace
