#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A 64 x 64 screen and canvas at scale 1, with a real off-screen renderer for textures.
class UiDraw : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    window_ = SDL_CreateWindow("ui draw", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SdlRenderer::Create(window_, true);
    if (!renderer_) GTEST_SKIP() << "no renderer";
    Screen::Set(64, 64);
    canvas_ = Node::Create("Canvas");
    canvas_->AddComponent<CanvasScaler>()->referenceResolution = {64, 64};
    canvas_->AddComponent<Canvas>();
  }
  void TearDown() override {
    world.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::Set(450, 800);
    EngineFixture::TearDown();
  }
  Image* Box(Node* parent, Vec2 pos, Vec2 size, Color c) {
    Node* n = Node::Create("box", parent);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(pos);
    auto* img = n->AddComponent<Image>();
    img->color = c;
    return img;
  }
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  Node* canvas_ = nullptr;
};

}  // namespace

TEST_F(UiDraw, CanvasTreeBecomesTrianglesWithGroupAlphaClipSvgAndParticlesInOrder) {
  Node* group = Node::Create("group", canvas_);
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Box(group, {-16, 16}, {16, 16}, Color{0, 1, 0, 0.8f});
  Image* mask = Box(canvas_, {16, 16}, {16, 16}, Color{1, 1, 1, 0});
  mask->GetNode()->AddComponent<Mask>();
  Box(mask->GetNode(), {8, 8}, {32, 32}, Color{0, 0, 1, 1});  // only its lower-left quarter shows

  TempFolder folder("pomelle_ui_draw");
  const std::filesystem::path& dir = folder.path();
  {
    std::ofstream(dir / "bar.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                      R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";
  }
  Image* svg = Box(canvas_, {0, -16}, {1, 1}, Color::White());
  svg->sprite = Sprite::FromFile(dir / "bar.svg");
  ASSERT_TRUE(svg->sprite);
  svg->SetNativeSize();
  EXPECT_EQ(svg->GetNode()->Size(), (Vec2{40, 20}));
  auto* fx = Node::Create("fx", canvas_)->AddComponent<ParticleSystem>();
  fx->Stop(true);
  fx->speed = {0, 0};
  fx->Emit(3);

  DrawList list;
  CanvasRenderer::Build(*world, *renderer_, list);
  auto batches = list.Batches();
  ASSERT_EQ(batches.size(), 4u);  // group box, clipped child (the clear mask draws nothing), svg, particles
  EXPECT_NEAR(batches[0].vertices[0].color.a, 0.4f, 1e-5f);  // 0.8 times the group's 0.5
  ASSERT_TRUE(batches[1].clip.has_value());
  EXPECT_FALSE(batches[2].clip.has_value());
  EXPECT_EQ(batches[1].clip->x, 40);  // the mask's screen rectangle, y down
  EXPECT_EQ(batches[1].clip->y, 8);
  EXPECT_EQ(batches[1].clip->width, 16);
  EXPECT_NE(batches[2].texture, nullptr);
  EXPECT_EQ(batches[3].vertices.size(), 12u);  // three particle quads after the picture

  renderer_->Begin(Color::White());
  renderer_->Draw(list);
  ImageData frame;
  ASSERT_TRUE(renderer_->ReadPixels(frame));
  auto at = [&](int x, int y) { return frame.ColorAt(x, y); };
  EXPECT_GT(at(32, 48).r, 0.95f);  // the SVG's red, at its native 40 x 20
  EXPECT_LT(at(32, 48).g, 0.1f);
  EXPECT_GT(at(6, 48).r, 0.95f);  // left of the picture: white
  EXPECT_GT(at(6, 48).g, 0.95f);
  EXPECT_LT(at(42, 22).r, 0.1f);  // blue inside the mask
  EXPECT_GT(at(60, 4).r, 0.95f);  // the child's part outside the mask is cut away
  EXPECT_GT(at(60, 4).b, 0.95f);
  std::filesystem::remove_all(dir);
}

namespace {

// Stand-in textures that note their own destruction, so a test sees a batch naming a freed one.
class TrackingRenderer : public RecordingRenderer {
 public:
  struct Tracked : Texture {
    Tracked(int w, int h, uint64_t id, std::weak_ptr<void> alive, std::set<const Texture*>& dead)
        : Texture(nullptr, w, h, id, std::move(alive)), dead_(dead) {}
    ~Tracked() override { dead_.insert(this); }
    std::set<const Texture*>& dead_;
  };
  std::unique_ptr<Texture> CreateTexture(const ImageData& image) override {
    auto t = std::make_unique<Tracked>(image.width, image.height, Id(), alive_, dead);
    dead.erase(t.get());  // an address may be reused
    return t;
  }
  std::set<const Texture*> dead;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

// More distinct texts in one frame than the text cache holds: the cache evicts pictures that the
// same frame's list already names, and the list must keep them alive until it is cleared.
TEST_F(EngineFixture, TextsBeyondTheCacheStayAliveUntilTheListIsCleared) {
  TextCache::Instance().Clear();
  Screen::Set(720, 1280);
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<Canvas>();
  const int count = static_cast<int>(TextCache::kCapacity) + 60;
  for (int i = 0; i < count; ++i) {
    Node* n = Node::Create("Label", canvas);
    n->SetSizeDelta({200, 40});
    n->AddComponent<Text>()->text = "Level " + std::to_string(i + 1);
  }
  TrackingRenderer renderer;
  DrawList list;
  CanvasRenderer::Build(*world, renderer, list);
  ASSERT_LE(TextCache::Instance().Size(), TextCache::kCapacity);
  size_t named = 0;
  for (const DrawBatch& b : list.Batches()) {
    if (!b.texture) continue;
    ++named;
    EXPECT_FALSE(renderer.dead.count(b.texture)) << "a batch names a freed texture";
  }
  EXPECT_EQ(named, static_cast<size_t>(count));
  list.Clear();
  EXPECT_GE(renderer.dead.size(), 60u) << "the evicted pictures go once the list lets them go";
  TextCache::Instance().Clear();
  Screen::Set(450, 800);
}

// Leaving out what an opaque layer hides, and drawing that layer unblended, must not change a
// pixel: the same scene drawn in full (the cover a hair short of opaque, which still comes out as
// alpha 255) and drawn with the hidden part left out read back the same.
TEST_F(UiDraw, HidingCoveredGraphicsAndSkippingBlendLeaveTheFrameUnchanged) {
  Box(canvas_, {0, 0}, {40, 40}, Color{1, 0, 0, 1});
  Image* cover = Box(canvas_, {0, 0}, {64, 64}, Color::White());
  ImageData gradient(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = gradient.PixelAt(x, y);
      p[0] = static_cast<uint8_t>(x * 16);
      p[1] = static_cast<uint8_t>(y * 16);
      p[2] = 200;
      p[3] = 255;
    }
  cover->sprite = Sprite::FromImage(gradient);
  Box(canvas_, {8, -8}, {30, 20}, Color{0, 1, 0, 0.5f});
  Box(canvas_, {-10, 10}, {20, 20}, Color{0.2f, 0.1f, 0.9f, 1});

  auto frame = [&](size_t& batches) {
    DrawList list;
    CanvasRenderer::Build(*world, *renderer_, list);
    batches = list.Batches().size();
    renderer_->Begin(Color{1, 0.973f, 0.941f, 1});
    renderer_->Draw(list);
    ImageData out;
    EXPECT_TRUE(renderer_->ReadPixels(out));
    return out;
  };
  size_t full = 0, hidden = 0;
  cover->color.a = 0.999f;
  ImageData drawnInFull = frame(full);
  cover->color.a = 1;
  ImageData withHiding = frame(hidden);
  EXPECT_EQ(full, 4u);
  EXPECT_EQ(hidden, 3u) << "the red box under the cover is left out";
  ASSERT_EQ(drawnInFull.width, withHiding.width);
  EXPECT_TRUE(drawnInFull.pixels == withHiding.pixels);
  EXPECT_LT(withHiding.ColorAt(32, 32).r, 0.9f) << "the cover, not the red box, shows in the middle";
}
