/*
 * Sets up small canvas scenes, runs the canvas walk against a recording renderer, and checks which
 * pictures were made and named in a batch. Fixture tests share one pattern: place boxes, build the
 * list, then ask about each box. The cases move from single graphics culled by screen, mask or
 * letterbox bar, through opaque covers within a canvas and across canvases, to overlays that hide
 * the canvases altogether. Order matters, because a sprite keeps its texture between builds and a
 * picture can act as a cover only after an earlier build has made it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/platform/Overlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "support/EngineFixture.h"

using namespace engine;

// What the canvas walk leaves out: graphics that cannot show, and everything under an opaque layer
// that fills the screen. A left-out picture must not even be made, so every box here carries its
// own sprite and "drawn" means its texture was made and a batch names it.
namespace {

// Returns a new sprite on each call. As the default argument of Box it is evaluated anew per call,
// so two boxes never share a texture and a match in Drawn points to one box.
std::shared_ptr<Sprite> Picture(Color c = {1, 0, 0, 1}) { return Sprite::FromImage(ImageData(4, 4, c)); }

// A 100 x 100 screen and canvas at scale 1: canvas (0, 0) is the screen's centre, y up.
class UiDrawVisible : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::Set(100, 100);
    canvas_ = MakeCanvas(0);
  }
  void TearDown() override {
    // The screen size is global state, so the size used by other tests is put back.
    Screen::Set(450, 800);
    EngineFixture::TearDown();
  }
  Node* MakeCanvas(int order) {
    Node* c = Node::Create("Canvas");
    // With the reference resolution equal to the screen, one canvas unit is one pixel and the
    // screen's edges lie at -50 and 50.
    c->AddComponent<CanvasScaler>()->referenceResolution = {100, 100};
    c->AddComponent<Canvas>()->sortingOrder = order;
    return c;
  }
  // Pass nullptr for a plain coloured box. Such a box must not be given to Drawn, which reads the
  // sprite without a null check.
  Image* Box(Node* parent, Vec2 pos, Vec2 size, std::shared_ptr<Sprite> sprite = Picture()) {
    Node* n = Node::Create("box", parent);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(pos);
    auto* img = n->AddComponent<Image>();
    img->sprite = std::move(sprite);
    return img;
  }
  void Build() {
    // Without this, batches of an earlier build would still count as drawn. Textures already made
    // stay with their sprites.
    list_.Clear();
    CanvasRenderer::Build(*world, renderer_, list_);
  }
  bool Drawn(const Image* img) {
    // Asked first, so a picture the walk never made is answered without calling GetTexture, which
    // takes the renderer.
    if (!img->sprite->HasTexture()) return false;
    for (const DrawBatch& b : list_.Batches())
      if (b.texture && b.texture == img->sprite->GetTexture(renderer_)) return true;
    return false;
  }

  RecordingRenderer renderer_;
  DrawList list_;
  Node* canvas_ = nullptr;
};

}  // namespace

TEST_F(UiDrawVisible, GraphicsWhollyOutsideTheScreenOrTheirClipAreNeitherDrawnNorMade) {
  struct Case {
    const char* name;
    std::function<Image*()> make;
    bool drawn;
  };
  // Spans x 75 to 85, past the edge at 50. A child offset by -80 lands back in the centre.
  Node* parent = Box(canvas_, {80, 0}, {10, 10})->GetNode();  // off screen
  Node* mask = Box(canvas_, {0, 0}, {20, 20})->GetNode();
  mask->AddComponent<Mask>();
  Node* farMask = Box(canvas_, {200, 0}, {20, 20})->GetNode();
  farMask->AddComponent<Mask>();
  // Has no Image, only a clip that is 0 wide and therefore lets nothing through, even at the
  // centre of the screen.
  Node* flatMask = Node::Create("flat", canvas_);
  flatMask->SetSizeDelta({0, 20});
  flatMask->AddComponent<Mask>();
  const Case cases[] = {
      {"inside",
       [&] {
         return Box(canvas_, {0, 0}, {20, 20});
       },
       true},
      {"across the right edge",
       [&] {
         // Spans x 45 to 65, so 5 pixels still show.
         return Box(canvas_, {55, 0}, {20, 20});
       },
       true},
      {"wholly right of the screen",
       [&] {
         return Box(canvas_, {65, 0}, {20, 20});
       },
       false},
      {"touching the left edge from outside",
       [&] {
         // Spans x -70 to -50: sharing an edge with the screen covers no pixel and counts as
         // outside.
         return Box(canvas_, {-60, 0}, {20, 20});
       },
       false},
      {"above the screen",
       [&] {
         return Box(canvas_, {0, 70}, {20, 20});
       },
       false},
      {"larger than the screen",
       [&] {
         return Box(canvas_, {0, 0}, {300, 300});
       },
       true},
      // UI children may lie outside their parent: each graphic is judged by its own rectangle.
      {"on screen under a parent off it",
       [&] {
         return Box(parent, {-80, 0}, {10, 10});
       },
       true},
      {"inside its mask",
       [&] {
         return Box(mask, {5, 0}, {10, 10});
       },
       true},
      {"on screen but outside its mask",
       [&] {
         return Box(mask, {30, 0}, {10, 10});
       },
       false},
      {"on screen under a mask off screen",
       [&] {
         return Box(farMask, {-200, 0}, {10, 10});
       },
       false},
      {"on screen under a mask of no width",
       [&] {
         return Box(flatMask, {0, 0}, {10, 10});
       },
       false},
  };
  std::vector<Image*> made;
  // The boxes share one scene, and made[i] belongs to cases[i].
  for (const Case& c : cases) made.push_back(c.make());
  // Text cannot tell its box before it is set, but under a clip with nothing on screen it is
  // never reached.
  Node* label = Node::Create("label", farMask);
  label->SetSizeDelta({80, 20});
  label->SetAnchoredPosition({-200, 0});
  label->AddComponent<Text>()->text = "never set";
  // The cache is shared between tests, so it is emptied lest a text left from an earlier one hide
  // a miss.
  TextCache::Instance().Clear();
  // Build once only. The 300 x 300 box is an opaque picture, but that is not known until it is
  // made; on a second build it would hide the boxes below it that are expected to be drawn.
  Build();
  EXPECT_EQ(TextCache::Instance().Misses(), 0u) << "a text under an off-screen mask was set";
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Drawn(made[i]), cases[i].drawn) << cases[i].name;
    if (!cases[i].drawn) {
      EXPECT_FALSE(made[i]->sprite->HasTexture()) << cases[i].name << ": made but not drawn";
    }
  }
  EXPECT_FALSE(parent->GetComponent<Image>()->sprite->HasTexture());
  EXPECT_TRUE(Drawn(mask->GetComponent<Image>()));  // a mask's own picture draws before its clip
}

TEST_F(UiDrawVisible, TheBarsBesideAFixedLayoutCullWhatLiesInThem) {
  canvas_->GetComponent<Canvas>()->fixedLayout = true;
  canvas_->GetComponent<Canvas>()->Layout();  // laid out for 100 x 100
  Screen::Set(200, 100);                      // the canvas now sits centred, a 50 px bar each side
  // Spans screen x 20 to 40, inside the left bar (0 to 50). It is within the screen, so only the
  // canvas's own rectangle can cull it; the next box spans 40 to 60 and straddles that edge.
  Image* inBar = Box(canvas_, {-70, 0}, {20, 20});
  Image* across = Box(canvas_, {-50, 0}, {20, 20});
  Build();
  ASSERT_TRUE(canvas_->GetComponent<Canvas>()->Letterboxed());
  EXPECT_FALSE(inBar->sprite->HasTexture());
  EXPECT_TRUE(Drawn(across));
}

TEST_F(UiDrawVisible, AnOpaqueLayerOverTheWholeScreenHidesWhatIsBelowIt) {
  struct Case {
    const char* name;
    std::function<void(Image& cover)> tweak;
    bool hides;
  };
  const Case cases[] = {
      {"opaque colour", [](Image&) {}, true},
      {"larger than the screen",
       [](Image& c) {
         c.GetNode()->SetSizeDelta({300, 300});
       },
       true},
      {"mirrored",
       [](Image& c) {
         // Swaps the left and right corners but covers the same area.
         c.GetNode()->SetLocalScale({-1, 1, 1});
       },
       true},
      {"opaque picture",
       [](Image& c) {
         c.sprite = Picture({0, 0, 1, 1});
       },
       true},
      {"sliced opaque picture",
       [](Image& c) {
         c.sprite = Picture({0, 0, 1, 1});
         c.type = Image::Type::Sliced;
         c.sliceBorder = 1;
       },
       true},
      {"alpha just below one", [](Image& c) { c.color.a = 0.99f; }, false},
      {"half-transparent group", [](Image& c) { c.GetNode()->AddComponent<CanvasGroup>()->alpha = 0.5f; }, false},
      {"pressed tint with alpha",
       [](Image& c) {
         c.stateTint = {1, 1, 1, 0.5f};
       },
       false},
      {"one pixel short",
       [](Image& c) {
         c.GetNode()->SetSizeDelta({100, 99});
       },
       false},
      {"shifted by a pixel",
       [](Image& c) {
         c.GetNode()->SetAnchoredPosition({1, 0});
       },
       false},
      {"turned", [](Image& c) { c.GetNode()->SetLocalRotation(10); }, false},
      {"picture with a transparent pixel",
       [](Image& c) {
         ImageData pixels(4, 4, {0, 0, 1, 1});
         // One pixel of sixteen at alpha 254 is enough to lose the cover.
         pixels.PixelAt(3, 3)[3] = 254;
         c.sprite = Sprite::FromImage(pixels);
       },
       false},
      {"narrowed aspect",
       [](Image& c) {
         // A 2:1 picture keeping its shape fills only 100 x 50 of the box.
         c.sprite = Sprite::FromImage(ImageData(4, 2, {0, 0, 1, 1}));
         c.preserveAspect = true;
       },
       false},
      {"pie fill, even when full",
       [](Image& c) {
         c.type = Image::Type::Filled;
         c.fillMethod = Image::FillMethod::Radial360;
       },
       false},
      {"bar filled part way",
       [](Image& c) {
         c.type = Image::Type::Filled;
         c.fillAmount = 0.9f;
       },
       false},
      {"switched off", [](Image& c) { c.GetNode()->SetActive(false); }, false},
      {"inside a mask a row short",
       [](Image& c) {
         Node* clip = Node::Create("clip", c.GetNode()->Parent());
         clip->SetSizeDelta({100, 99});
         clip->AddComponent<Mask>();
         c.GetNode()->SetParent(clip, false);
         // The new clip was appended last, above the third box. Index 1 puts the cover back
         // between the two other boxes.
         clip->SetSiblingIndex(1);  // where the cover was
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's canvas stays in the world, so it is switched off to keep its boxes and
    // cover out of this one.
    canvas_->SetActive(false);
    canvas_ = MakeCanvas(0);
    Image* under = Box(canvas_, {0, 0}, {40, 40});
    Image* cover = Box(canvas_, {0, 0}, {100, 100}, nullptr);
    Image* above = Box(canvas_, {0, 0}, {20, 20});
    c.tweak(*cover);
    Build();  // a picture's opacity is learnt when it is first made
    Build();
    EXPECT_EQ(Drawn(under), !c.hides);
    EXPECT_TRUE(Drawn(above)) << "what lies on the cover is drawn";
    // Checked for plain colours only: under a picture cover, the first build did not yet know it
    // was opaque and so made the lower picture too.
    if (c.hides && !cover->sprite) {
      EXPECT_FALSE(under->sprite->HasTexture()) << "a hidden picture is not made";
    }
    if (c.hides) {
      // With the lower box gone the cover comes first in the list; a plain colour has a null
      // texture.
      EXPECT_EQ(list_.Batches()[0].texture, cover->sprite ? cover->sprite->GetTexture(renderer_) : nullptr);
    }
  }
}

TEST_F(UiDrawVisible, ACoverHidesEarlierCanvasesAndOnlyThose) {
  Node* top = MakeCanvas(1);
  Image* below = Box(canvas_, {0, 0}, {40, 40});
  Box(top, {0, 0}, {100, 100}, nullptr);  // a popup's opaque backdrop
  Image* popup = Box(top, {0, 0}, {40, 40});
  Build();
  EXPECT_FALSE(below->sprite->HasTexture());
  EXPECT_TRUE(Drawn(popup));

  // The same backdrop under a letterboxing canvas covers the canvas only, not the screen.
  top->GetComponent<Canvas>()->fixedLayout = true;
  top->GetComponent<Canvas>()->Layout();
  // The backdrop now spans x 50 to 150 of 200. The lower box is centred behind it but is drawn all
  // the same, since a cover must fill the whole screen to hide anything.
  Screen::Set(200, 100);
  Build();
  EXPECT_TRUE(Drawn(below));
}

namespace {

// A stub overlay whose two flags are set by the test; drawing and input do nothing.
struct Layer : Overlay {
  bool visible = true, covers = false;
  bool Visible() const override { return visible; }
  bool CoversScreen() const override { return covers; }
  void Update(double) override {}
  void Draw(DrawList&, Renderer&, Vec2) override {}
  bool OnPointer(bool, bool, Vec2) override { return false; }
};

}  // namespace

// TopCover gives the index in order of adding, or nullopt when no visible overlay covers. The
// expected 0 and 2 rely on the stack being empty at the start.
TEST(OverlayCover, TheLastVisibleCoveringOverlayHidesEverythingBelowIt) {
  Layer a, b, c;
  OverlayStack::Add(&a);
  OverlayStack::Add(&b);
  OverlayStack::Add(&c);
  EXPECT_FALSE(OverlayStack::TopCover().has_value());
  a.covers = true;
  EXPECT_EQ(OverlayStack::TopCover(), 0u);
  c.covers = true;
  EXPECT_EQ(OverlayStack::TopCover(), 2u);
  c.visible = false;  // a hidden cover hides nothing
  EXPECT_EQ(OverlayStack::TopCover(), 0u);
  // The stack was given pointers to locals, so they are removed before these go out of scope.
  OverlayStack::Remove(&a);
  OverlayStack::Remove(&b);
  OverlayStack::Remove(&c);
}

TEST_F(UiDrawVisible, CanvasesHiddenByAnOverlayDrawNothing) {
  Image* box = Box(canvas_, {0, 0}, {40, 40});
  list_.Clear();
  // Called directly because the fixture's Build does not pass the last argument, which says an
  // overlay hides the canvases. The box sits mid-screen and would otherwise be drawn.
  CanvasRenderer::Build(*world, renderer_, list_, true);
  EXPECT_TRUE(list_.Empty());
  EXPECT_FALSE(box->sprite->HasTexture());
}
