// DollController's composed skin on a small figure whose top, coat, bottom and dress draw into the
// same slots, so the order in which the worn items are added decides what shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/game/FiguresSupport.h"

using figures_test::FigureTest;
using T = Configs::ITEM_TYPE;

namespace {

// Top, coat and dress all fill torso, and bottom and dress both fill legs, so a wrong adding order
// shows up as a wrong sprite name. The none skins carry an empty sprite, which covers a slot with
// nothing; a skin without an entry for a slot, such as dirty_none, leaves that slot as it was.
// There are no eyes skins at all.
const char* kOverlapping = R"({
  "images": "T/",
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "torso", "bone": "root", "attachment": "torso"},
            {"name": "legs", "bone": "root", "attachment": "legs"},
            {"name": "hair", "bone": "root", "attachment": "hair"}],
  "skins": {
    "skindefault":   {"body": {"body": {"sprite": "body", "width": 10, "height": 10}}},
    "hair/hair00":   {"hair": {"hair": {"sprite": "hair00", "width": 10, "height": 10}}},
    "hair/hair03":   {"hair": {"hair": {"sprite": "hair03", "width": 10, "height": 10}}},
    "hair/hairnone": {"hair": {"hair": {"sprite": ""}}},
    "top/top00":     {"torso": {"torso": {"sprite": "top00", "width": 10, "height": 10}}},
    "top/top01":     {"torso": {"torso": {"sprite": "top01", "width": 10, "height": 10}}},
    "top/topnone":   {"torso": {"torso": {"sprite": ""}}},
    "coat/coat01":   {"torso": {"torso": {"sprite": "coat01", "width": 10, "height": 10}}},
    "bottom/bottom00": {"legs": {"legs": {"sprite": "bottom00", "width": 10, "height": 10}}},
    "bottom/bottom01": {"legs": {"legs": {"sprite": "bottom01", "width": 10, "height": 10}}},
    "dress/dress01": {"torso": {"torso": {"sprite": "dress01", "width": 10, "height": 10}},
                      "legs": {"legs": {"sprite": "dress01", "width": 10, "height": 10}}},
    "dirty/dirty_none": {}
  }
})";

class ComposeTest : public FigureTest {
 protected:
  // The graphic gets its parsed data before DollController joins the same node, so the controller
  // never meets a figure without a skeleton.
  DollController* MakeOverlappingDoll() {
    engine::Node* n = engine::Node::Create("Doll");
    auto* g = n->AddComponent<engine::SkeletonGraphic>();
    g->SetData(engine::SkeletonData::Parse(kOverlapping, "test/overlapping"));
    return n->AddComponent<DollController>();
  }
};

std::vector<std::string> Wearing(const char* top, const char* coat, const char* bottom, const char* dress,
                                 const char* hair = "hair/hair00") {
  // SetDollData refuses a shorter list, so all fourteen slots exist even though five are filled;
  // the others stay empty strings and add nothing.
  std::vector<std::string> look(14);
  look[static_cast<size_t>(T::HAIR)] = hair;
  look[static_cast<size_t>(T::TOP)] = top;
  look[static_cast<size_t>(T::COAT)] = coat;
  look[static_cast<size_t>(T::BOTTOM)] = bottom;
  look[static_cast<size_t>(T::DRESS)] = dress;
  return look;
}

// The last three fields are the sprite names expected in those slots, with "" for a slot that
// shows nothing.
struct ComposeCase {
  const char* what;
  std::vector<std::string> look;
  const char *torso, *legs, *hair;
};

TEST_F(ComposeTest, LaterItemsWinAndTheDressWinsOverTopCoatAndBottom) {
  // In the first row torso goes from the base skin's top00 to top01, coat01 and finally dress01,
  // while legs goes from bottom00 to bottom01 to dress01. In the last row top77 has no skin in the
  // data, so torso stays at top00.
  const ComposeCase cases[] = {
      {"the dress is added after top, coat and bottom",
       Wearing("top/top01", "coat/coat01", "bottom/bottom01", "dress/dress01"), "dress01", "dress01", "hair00"},
      {"the coat is added after the top", Wearing("top/top01", "coat/coat01", "bottom/bottom01", ""), "coat01",
       "bottom01", "hair00"},
      {"an empty field leaves the base skin's plain item", Wearing("", "", "", ""), "top00", "bottom00", "hair00"},
      {"a none item hides the slot", Wearing("top/topnone", "", "bottom/bottom01", "", "hair/hairnone"), "", "bottom01",
       ""},
      {"a none item hides what the base skin shows there too", Wearing("top/topnone", "", "", "", "hair/hairnone"), "",
       "bottom00", ""},
      {"an unknown item leaves the plain one", Wearing("top/top77", "", "", "", "hair/hair03"), "top00", "bottom00",
       "hair03"},
  };
  // One doll serves every row, so a row also fails if something from the look before it lingers,
  // such as the hair hidden by hairnone.
  DollController* doll = MakeOverlappingDoll();
  for (const ComposeCase& c : cases) {
    SCOPED_TRACE(c.what);
    doll->SetDollData(c.look);
    EXPECT_EQ(Shown(*doll, "torso"), c.torso);
    EXPECT_EQ(Shown(*doll, "legs"), c.legs);
    EXPECT_EQ(Shown(*doll, "hair"), c.hair);
    EXPECT_EQ(Shown(*doll, "body"), "body") << "the body skin is under everything";
  }
}

TEST_F(ComposeTest, ASlotKeyedEmptyByHandComesBackAtTheNextChange) {
  DollController* doll = MakeOverlappingDoll();
  // This goes straight to the skeleton, behind the controller's back; no worn item has changed.
  doll->Figure()->skeleton()->SetAttachment("torso", "");
  EXPECT_EQ(Shown(*doll, "torso"), "");
  // Only the hair changes, yet torso must recover too, because a change rebuilds the whole skin
  // and not just one slot.
  doll->ChangeSkin("hair/hair03", T::HAIR);
  EXPECT_EQ(Shown(*doll, "torso"), "top00") << "recomposing puts the slots back to the setup pose";
}

TEST_F(ComposeTest, AnUnknownSkinIsRejectedWithOneLogLine) {
  DollController* doll = MakeOverlappingDoll();
  // Capture starts after the doll is made, so anything logged during its creation is not counted.
  storage_test::LogCapture log;
  doll->ChangeSkin("hair/hair42", T::HAIR);
  // A known item between two unknown ones: it must still be put on, and composing again must not
  // log hair42 a second time, or the count below would exceed two.
  doll->ChangeSkin("top/top01", T::TOP);
  doll->ChangeSkin("eyes/eyes09", T::EYES);
  const auto warnings = log.At(engine::LogLevel::Warning);
  // An assert, since the next lines index both entries.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("hair/hair42"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("eyes/eyes09"), std::string::npos) << warnings[1];
  EXPECT_EQ(Shown(*doll, "hair"), "hair00");
  EXPECT_EQ(Shown(*doll, "torso"), "top01");
  EXPECT_TRUE(doll->MissingSkins().contains("hair/hair42"));
}

}  // namespace
