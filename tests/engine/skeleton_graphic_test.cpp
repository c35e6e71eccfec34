/*
 * Builds a figure the way a game would, from a template, a skeleton file and pictures in a
 * temporary resource folder, and checks it as a component in the world. Test points are given in
 * skeleton space and carried to the screen through the node's transform, then compared with hit
 * tests and with the vertices of a draw list. The later tests step frames to check how the
 * animation clock runs and that a figure can be destroyed from its own event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Body: 40 x 80 standing on the root. Hand: 20 x 20 at the end of an arm bone turned 90 degrees,
// so its centre is at (100, 50); "spin" turns the arm a further 90 degrees, to (50, 0). Two more
// slots draw nothing: one transparent, one whose picture is missing.
const char* kFigure = R"({
  "images": "Fig/",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 100, "rotation": 90}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "arm", "attachment": "hand", "color": "#ff000080"},
    {"name": "ghost", "bone": "root", "attachment": "ghost", "color": "#ffffff00"},
    {"name": "lost", "bone": "root", "attachment": "lost"}
  ],
  "skins": {"look": {
    "body": {"body": {"sprite": "pic", "y": 40, "width": 40, "height": 80}},
    "hand": {"hand": {"sprite": "pic2", "x": 50, "width": 20, "height": 20}},
    "ghost": {"ghost": {"sprite": "pic", "x": -100, "width": 20, "height": 20}},
    "lost": {"lost": {"sprite": "nothing", "x": -200, "width": 20, "height": 20}}
  }},
  "animations": {"spin": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}
})";

// An opaque 4 x 4 picture. The sizes expected below come from the skin's width and height, not
// from the picture.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#fff"/></svg>)";

class SkeletonGraphicTest : public EngineFixture {
 protected:
  // GoogleTest makes a new fixture object for each test, so each one asks for its own folder.
  std::filesystem::path root = UniqueTempDir("pomelle_skeleton");
  RecordingRenderer renderer;
  // World to screen pixels, y down.
  Mat3 toScreen{1, 0, 0, -1, 0, 1000};

  // No file is written for the sprite "nothing", which is what leaves slot "lost" without a
  // picture.
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(root / "Fig");
    std::ofstream(root / "Fig/figure.json") << kFigure;
    std::ofstream(root / "Fig/pic.svg") << kSvg;
    std::ofstream(root / "Fig/pic2.svg") << kSvg;
    // Rotation combined with unequal scales makes a wrong order of transforms visible. The
    // colour's alpha cc is 204 / 255 = 0.8, which the tint checks use.
    std::ofstream(root / "Fig/Doll.json") << R"({"name": "Doll", "pos": [300, 200], "rotation": 30, "scale": [2, 0.5],
      "components": [{"type": "SkeletonGraphic", "skeleton": "Fig/figure", "skin": "look", "animation": "spin",
                      "loop": false, "color": "#ffffffcc"}]})";
    Resources::SetRoot(root);
  }
  // The resource root is switched back before the folder it pointed at is deleted.
  void TearDown() override {
    Resources::SetRoot("assets/Resources");
    std::filesystem::remove_all(root);
    EngineFixture::TearDown();
  }
  // Each call builds another node from the same template. The result is null if the template did
  // not load or its root has no SkeletonGraphic, so callers check it.
  SkeletonGraphic* MakeDoll() {
    auto t = Resources::LoadTemplate("Fig/Doll");
    return t ? InstantiateAs<SkeletonGraphic>(*t) : nullptr;
  }
  // The product applies its right side first: skeleton point to world through the node, then world
  // to screen.
  Vec2 Screen(const SkeletonGraphic& g, Vec2 skeletonPoint) const {
    return (toScreen * g.node().LocalToWorld()).Apply(skeletonPoint);
  }
};

}  // namespace

TEST_F(SkeletonGraphicTest, TapHitsTheDrawnPartsThroughARotatedScaledNode) {
  SkeletonGraphic* doll = MakeDoll();
  ASSERT_TRUE(doll);
  // The body covers x from -20 to 20 and y from 0 to 80, so (19, 79) is just inside and (0, 85)
  // just above. The hand reaches 10 from its centre, so (100, 65) misses it.
  struct Case {
    Vec2 point;  // skeleton space
    bool atSetup, afterSpin;
  } cases[] = {
      {{0, 40}, true, true},     {{19, 79}, true, true},    {{0, 85}, false, false},  // body
      {{100, 50}, true, false},  {{100, 65}, false, false},                           // hand, before the spin
      {{50, 0}, false, true},                                                         // hand, after it
      {{-100, 0}, false, false}, {{-200, 0}, false, false},                           // transparent, picture missing
  };
  for (auto& c : cases) {
    EXPECT_EQ(doll->HitTest(toScreen, Screen(*doll, c.point)), c.atSetup) << c.point.x << ", " << c.point.y;
  }
  // 70 frames are about 1.17 s, as 30 frames advance the clock by 0.5 s.
  Frames(70);  // "spin" is a one-shot of 1 s: it ends and holds
  for (auto& c : cases) {
    EXPECT_EQ(doll->HitTest(toScreen, Screen(*doll, c.point)), c.afterSpin) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(SkeletonGraphicTest, DrawsSlotsInOrderAtTheNodeTransformWithTints) {
  SkeletonGraphic* doll = MakeDoll();
  ASSERT_TRUE(doll);
  DrawList list;
  DrawContext ctx{list, renderer, toScreen, 0.5f};
  doll->Draw(ctx);
  auto batches = list.Batches();
  ASSERT_EQ(batches.size(), 2u);  // body, hand; the transparent and missing ones add nothing
  const auto& body = batches[0].vertices;
  const auto& hand = batches[1].vertices;
  ASSERT_EQ(body.size(), 4u);
  ASSERT_EQ(hand.size(), 4u);
  // Skeleton space, from the top left round to the bottom left. The region is centred at y 40 with
  // height 80, so it runs from 0 to 80. The comparison also fixes the vertex order.
  const Vec2 bodyCorners[4] = {{-20, 80}, {20, 80}, {20, 0}, {-20, 0}};
  for (int i = 0; i < 4; ++i) {
    Vec2 expected = Screen(*doll, bodyCorners[i]);
    EXPECT_NEAR(body[i].position.x, expected.x, 1e-3);
    EXPECT_NEAR(body[i].position.y, expected.y, 1e-3);
  }
  // Vertices 0 and 2 are opposite corners, so their midpoint is the centre whatever the rotation.
  Vec2 handCentre = (hand[0].position + hand[2].position) / 2;
  EXPECT_NEAR(handCentre.x, Screen(*doll, {100, 50}).x, 1e-3);
  EXPECT_NEAR(handCentre.y, Screen(*doll, {100, 50}).y, 1e-3);
  // graphic colour (alpha 0.8) x slot colour (red, alpha 0.5) x group alpha 0.5
  EXPECT_NEAR(body[0].color.a, 0.8f * 0.5f, 1e-3);
  // The slot's alpha 0x80 is 128 / 255, so the product is about 0.2.
  EXPECT_NEAR(hand[0].color.a, 0.8f * (128 / 255.0f) * 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(hand[0].color.g, 0);
}

TEST_F(SkeletonGraphicTest, AnimatesInTheWorldOnGameTimeOnlyWhileActive) {
  SkeletonGraphic* doll = MakeDoll();
  ASSERT_TRUE(doll);
  SkeletonGraphic* other = MakeDoll();
  EXPECT_EQ(doll->data(), other->data());  // one loaded skeleton shared by every figure
  Frames(30);
  EXPECT_NEAR(doll->state()->GetCurrent(0)->time, 0.5, 1e-4);
  // With a time scale of 0 the next 30 frames add nothing to the animation.
  Time::setTimeScale(0);
  Frames(30);
  EXPECT_NEAR(doll->state()->GetCurrent(0)->time, 0.5, 1e-4);
  Time::setTimeScale(1);
  // Only this figure pauses: 15 frames take the other to 0.75 while this one stays at 0.5, and
  // once active again it continues from there without catching up.
  doll->node().SetActive(false);
  Frames(15);
  EXPECT_NEAR(doll->state()->GetCurrent(0)->time, 0.5, 1e-4);
  EXPECT_NEAR(other->state()->GetCurrent(0)->time, 0.75, 1e-4);
  doll->node().SetActive(true);
  Frames(15);
  EXPECT_NEAR(doll->state()->GetCurrent(0)->time, 0.75, 1e-4);
  // The arm's setup rotation of 90 plus three quarters of the 90 degree spin.
  EXPECT_NEAR(doll->skeleton()->FindBone("arm")->rotation, 90 + 67.5, 1e-3);
}

TEST_F(SkeletonGraphicTest, ListenerMayDestroyItsFigure) {
  SkeletonGraphic* doll = MakeDoll();
  ASSERT_TRUE(doll);
  // The node is captured by value. Once the listener has run, doll points to a destroyed object,
  // so the last check searches the world by name.
  Node* node = doll->GetNode();
  doll->state()->onEvent = [node](const AnimationState::Event& e) {
    if (e.type == AnimationState::EventType::Complete) DestroyImmediate(node);
  };
  // The animation completes after 1 s, so the remaining frames also run with the figure already
  // gone.
  Frames(70);
  EXPECT_EQ(world->FindNode("Doll"), nullptr);
}
