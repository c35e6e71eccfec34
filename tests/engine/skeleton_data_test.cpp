/*
 * Parses a small skeleton from JSON text and checks what comes out: bones and slots, combined
 * skins, and animation keys applied at chosen times. The parsed data is immutable and shared
 * through Figure, while each test poses Skeleton objects of its own, so no pose carries over
 * between tests. Skins map a slot and an attachment name to a picture; a skeleton looks its slots'
 * names up in its current skin, and animations change bones and slots relative to the setup pose.
 * Warnings counts log lines wherever bad input should be reported and not thrown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

using namespace engine;

namespace {

// A small figure: body, a head on it, three slots drawn in list order, skins that overlap the way
// a doll's items do ("00" items, a "none" item that shows nothing, a dress that covers the top).
const char* kFigure = R"({
  "images": "Fig/",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 100, "rotation": 10, "scaleX": 2, "scaleY": 0.5},
    {"name": "head", "parent": "body", "y": 200}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "top", "bone": "body", "attachment": "top"},
    {"name": "eyes", "bone": "head", "attachment": "eyes", "color": "#ffffff80"}
  ],
  "skins": {
    "skindefault": {"body": {"body": {"sprite": "body", "width": 10, "height": 20}}},
    "top/top00": {"top": {"top": {"sprite": "top00"}}},
    "top/top03": {"top": {"top": {"sprite": "top03"}}},
    "top/topnone": {"top": {"top": {"sprite": ""}}},
    "dress/dress05": {"top": {"top": {"sprite": "dress05"}}, "body": {"skirt": {"sprite": "skirt05"}}},
    "eyes/eyes00": {"eyes": {"eyes": {"sprite": "eyes00"}, "eyes_closed": {"sprite": "eyes00_closed"}}}
  },
  "animations": {
    "linear": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "stepped": {"bones": {"body": {"rotate": [{"time": 0.5, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90}]}}},
    "curved": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]}, {"time": 1, "angle": 100}]}}},
    "move": {"bones": {"body": {
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 10, "y": -20}],
      "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 5}]}}},
    "blink": {"duration": 1, "slots": {"eyes": {
      "attachment": [{"time": 0.25, "name": "eyes_closed"}, {"time": 0.5, "name": null}, {"time": 0.75, "name": "eyes"}],
      "color": [{"time": 0, "color": "#ff0000ff"}, {"time": 1, "color": "#0000ffff"}]}}},
    "one": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
    "loop": {"bones": {"head": {"rotate": [{"time": 0, "angle": 20}, {"time": 1, "angle": 30}]}}},
    "nod": {"bones": {"head": {"rotate": [{"time": 0, "angle": 60}, {"time": 0.5, "angle": 60}]}}}
  }
})";

// Parsed on the first call and returned as the same object from then on. That identity matters
// where a skin and a skeleton have to belong to the same data.
std::shared_ptr<const SkeletonData> Figure() {
  static auto data = SkeletonData::Parse(kFigure, "test/figure");
  return data;
}

// Counts warning lines while alive.
struct Warnings {
  int count = 0;
  // The most recent warning, kept so that a test can check which name it mentions.
  std::string last;
  // Declared last because members are initialised in declaration order: count and last must exist
  // before the listener that writes to them is registered.
  int id;
  Warnings()
      : id(Log::AddListener([this](LogLevel l, const std::string& line) {
          // The comma joins both updates into one statement, so both depend on the level check.
          if (l == LogLevel::Warning) ++count, last = line;
        })) {}
  // The listener holds this object's address, so it has to be unregistered before the object is
  // gone.
  ~Warnings() { Log::RemoveListener(id); }
};

// Gives "(none)" for a slot without an attachment. The slot name must exist, because the index
// found is used without a check. Paths include the "images" prefix, as in "Fig/top00".
std::string SpriteOf(const Skeleton& s, const char* slot) {
  const Slot& sl = s.Slots()[s.Data().FindSlotIndex(slot)];
  return sl.attachment ? sl.attachment->spritePath : "(none)";
}

// Reads the bone's own rotation in degrees, relative to its parent and not in world space. The
// bone must exist.
float Rot(Skeleton& s, const char* bone) { return s.FindBone(bone)->rotation; }

}  // namespace

TEST(SkeletonData, LoadsBonesSlotsAndWorldTransforms) {
  auto data = Figure();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->BoneCount(), 3);
  EXPECT_EQ(data->SlotCount(), 3);
  Skeleton s(data);
  // head sits 200 up the body bone, which is rotated 10 degrees and squashed in y.
  Vec2 head = s.FindBone("head")->world.Apply({0, 0});
  // The point is scaled, then rotated, then moved: 200 becomes 100 by the 0.5 scale, the 10 degree
  // turn makes it about (-17.4, 98.5), and adding the body's 100 gives about (-17.4, 198.5).
  Vec2 expected = Mat3::TRS({0, 100}, 10, {2, 0.5f}).Apply({0, 200});
  EXPECT_NEAR(head.x, expected.x, 1e-3);
  EXPECT_NEAR(head.y, expected.y, 1e-3);
  // The last two hex digits are alpha, and 0x80 is 128 of 255.
  EXPECT_FLOAT_EQ(s.FindSlot("eyes")->color.a, 128 / 255.0f);
}

TEST(SkeletonData, MalformedFilesFailWithAWarningNeverThrow) {
  const char* bad[] = {
      "not json",
      "[]",
      R"({"bones": []})",
      R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",           // parent after child
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})",  // unknown bone
      R"({"bones": [{"name": "a"}, {"name": "a"}]})",
      R"({"bones": [{"name": "a"}], "skins": 3})",
  };
  for (const char* text : bad) {
    // A new counter for each text, so one file's warnings cannot satisfy the check for the next.
    Warnings w;
    EXPECT_FALSE(SkeletonData::Parse(text, "bad")) << text;
    // At least one, since the number of lines per broken file is left open.
    EXPECT_GE(w.count, 1) << text;
  }
  // A bad skin entry or timeline is skipped; the rest of the figure loads.
  Warnings w;
  // Four things are wrong, each worth one warning: the skin's unknown slot "nope", the width
  // "wide", the unknown bone "ghost" and the colour "red".
  auto data = SkeletonData::Parse(R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
    "skins": {"k": {"nope": {"x": {}}, "s": {"x": {"width": "wide"}}}},
    "animations": {"m": {"bones": {"ghost": {"rotate": [{"time": 0}]}}, "slots": {"s": {"color": [{"color": "red"}]}}}}})",
                                  "partial");
  ASSERT_TRUE(data);
  // The skin and the animation still exist by name although every entry inside them was skipped.
  EXPECT_TRUE(data->HasSkin("k"));
  EXPECT_TRUE(data->HasAnimation("m"));
  EXPECT_EQ(w.count, 4);
}

// An entry is identified by slot and attachment name together, so "top" in slot top is replaced by
// each later skin that has one. The dress puts its skirt in slot body under another name, which is
// why the body picture survives in that case.
TEST(SkeletonSkin, LaterSkinsReplaceSameSlotAndName) {
  struct Case {
    std::vector<const char*> skins;
    const char* top;   // sprite shown in slot "top"
    const char* body;  // sprite shown in slot "body"
  } cases[] = {
      {{"skindefault", "top/top00"}, "Fig/top00", "Fig/body"},
      {{"skindefault", "top/top00", "top/top03"}, "Fig/top03", "Fig/body"},
      {{"skindefault", "top/top03", "top/top00"}, "Fig/top00", "Fig/body"},  // order, not name, decides
      {{"skindefault", "top/top03", "top/topnone"}, "", "Fig/body"},         // "none" hides what was there
      {{"skindefault", "top/top03", "dress/dress05"}, "Fig/dress05", "Fig/body"},
      {{"top/top03"}, "Fig/top03", "(none)"},  // nothing for the body's name: it shows nothing
  };
  auto data = Figure();
  for (auto& c : cases) {
    auto combined = std::make_shared<Skin>("character-combined");
    // The order of this loop is what the cases test: a skin added later wins.
    for (const char* name : c.skins) combined->AddSkin(*data->FindSkin(name));
    Skeleton s(data);
    s.SetSkin(combined);
    // Each slot returns to the attachment name from its setup, looked up in the combined skin.
    // With only top03 combined there is no entry for the body, hence "(none)".
    s.SetSlotsToSetupPose();
    EXPECT_EQ(SpriteOf(s, "top"), c.top) << c.skins.back();
    EXPECT_EQ(SpriteOf(s, "body"), c.body) << c.skins.back();
  }
  // Attachments under other names stay available: the dress adds a skirt an animation could show.
  auto combined = std::make_shared<Skin>("c");
  combined->AddSkin(*data->FindSkin("skindefault"));
  combined->AddSkin(*data->FindSkin("dress/dress05"));
  // The three are body and skirt in slot body, and a single top, because the dress replaces
  // nothing in the default skin.
  EXPECT_EQ(combined->Entries().size(), 3u);
}

TEST(SkeletonSkin, CombinedSkinOutlivesTheCacheAndRefusesOtherData) {
  // The same text parsed again gives a separate object, so the refusals below depend on which data
  // a skin came from and not on its content.
  auto other = SkeletonData::Parse(kFigure, "test/other");
  auto combined = std::make_shared<Skin>("c");
  combined->AddSkin(*other->FindSkin("top/top03"));
  // A plain pointer into data owned by someone else; it stays valid only while that data lives.
  const RegionAttachment* a = combined->GetAttachment(other->FindSlotIndex("top"), other->NameId("top"));
  std::weak_ptr<const SkeletonData> weak = other;
  // Drops this test's own reference. The weak pointer does not count as an owner, so it shows
  // whether something else still holds the data.
  other.reset();
  ASSERT_FALSE(weak.expired());  // the skin keeps its attachments' data alive
  EXPECT_EQ(a->spritePath, "Fig/top03");

  Warnings w;
  combined->AddSkin(*Figure()->FindSkin("top/top00"));
  EXPECT_EQ(w.count, 1);
  // Slot 1 is "top", and the entry is still the one from the other data, so the refused skin
  // changed nothing. The lookup relies on both parses giving the same name id.
  EXPECT_EQ(combined->GetAttachment(1, Figure()->NameId("top"))->spritePath, "Fig/top03");
  Skeleton s(Figure());
  s.SetSkin(combined);
  // The skeleton had no skin before, and a refused one leaves it that way.
  EXPECT_EQ(s.GetSkin(), nullptr);
  EXPECT_EQ(w.count, 2);
}

TEST(SkeletonSkin, UnknownSkinRejectedWithOneLine) {
  Skeleton s(Figure());
  ASSERT_TRUE(s.SetSkin("top/top03"));
  // Created after the valid SetSkin, so that only the two failing lookups are counted.
  Warnings w;
  EXPECT_EQ(Figure()->FindSkin("top/top99"), nullptr);
  EXPECT_EQ(w.count, 1);
  EXPECT_NE(w.last.find("top/top99"), std::string::npos);
  EXPECT_FALSE(s.SetSkin("bottom/bottomne"));
  EXPECT_EQ(w.count, 2);
  // A failed change keeps the previous skin and the picture it shows.
  EXPECT_EQ(s.GetSkin()->Name(), "top/top03");
  EXPECT_EQ(SpriteOf(s, "top"), "Fig/top03");
}

// Key angles are added to the setup rotation of 10, so "linear" at 0.5 gives 45 + 10 = 55, and any
// time past the last key holds 90 + 10. A stepped key keeps its value until the next key's time.
// The curve is symmetric: halfway gives 50, and the values at 0.25 and 0.75 add up to 100.
TEST(SkeletonKeys, InterpolateLinearSteppedCurvedAndHoldEnds) {
  struct Case {
    const char* animation;
    float time;
    float rotation;  // body, setup 10
  } cases[] = {
      {"linear", 0, 10},
      {"linear", 0.5f, 55},
      {"linear", 1, 100},
      {"linear", 7, 100},
      {"stepped", 0.2f, 10},  // before the first key: setup pose
      {"stepped", 0.5f, 10},
      {"stepped", 0.99f, 10},
      {"stepped", 1, 100},
      {"curved", 0.5f, 60},
      {"curved", 0.25f, 10 + 12.916f},
      {"curved", 0.75f, 10 + 87.084f},
  };
  auto data = Figure();
  for (auto& c : cases) {
    // A new skeleton per case starts in the setup pose, which is what the time before the first
    // key is expected to leave in place.
    Skeleton s(data);
    data->FindAnimation(c.animation)->Apply(s, c.time);
    EXPECT_NEAR(Rot(s, "body"), c.rotation, 0.01) << c.animation << " at " << c.time;
  }
  Skeleton s(data);
  // Time 1 is halfway through the 2 second keys, so the offset is (5, -10) and the scale (2, 3).
  // Translation adds to the setup position, while scale multiplies the setup scale.
  data->FindAnimation("move")->Apply(s, 1);
  Bone* body = s.FindBone("body");
  EXPECT_FLOAT_EQ(body->x, 5);
  EXPECT_FLOAT_EQ(body->y, 100 - 10);
  EXPECT_FLOAT_EQ(body->scaleX, 2 * 2);
  EXPECT_FLOAT_EQ(body->scaleY, 0.5f * 3);
}

TEST(SkeletonKeys, SlotAttachmentAndColourKeysLookUpTheCurrentSkin) {
  auto data = Figure();
  Skeleton s(data);
  s.SetSkin("eyes/eyes00");
  // The colour fades from red to blue over one second, so red is 1 - time. Attachment keys do not
  // blend: each holds until the next, and the null key empties the slot from 0.5 to 0.75.
  struct Case {
    float time;
    const char* sprite;
    float red;
  } cases[] = {
      {0.1f, "Fig/eyes00", 0.9f},  // before the first attachment key: the setup attachment
      {0.3f, "Fig/eyes00_closed", 0.7f},
      {0.6f, "(none)", 0.4f},
      {0.8f, "Fig/eyes00", 0.2f},
  };
  const Animation* blink = data->FindAnimation("blink");
  for (auto& c : cases) {
    blink->Apply(s, c.time);
    EXPECT_EQ(SpriteOf(s, "eyes"), c.sprite) << c.time;
    EXPECT_NEAR(s.FindSlot("eyes")->color.r, c.red, 1e-4) << c.time;
  }
}

TEST(SkeletonKeys, ResetKeyedRestoresOnlyWhatTheAnimationKeys) {
  Skeleton s(Figure());
  s.FindBone("head")->rotation = 33;  // posed by hand, not keyed by "linear"
  // Puts the body at 55, so the value of 10 checked below has to come from the reset.
  Figure()->FindAnimation("linear")->Apply(s, 0.5f);
  Figure()->FindAnimation("linear")->ResetKeyed(s);
  EXPECT_FLOAT_EQ(Rot(s, "body"), 10);
  // A reset of the whole pose would have returned the head to 0.
  EXPECT_FLOAT_EQ(Rot(s, "head"), 33);
}
