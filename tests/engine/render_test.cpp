/*
 * Checks the drawing layer from draw list to finished pixels. The plain tests read the batches a
 * DrawList builds, the bytes an image or codec call returns, or what a sprite learns, and need no
 * window. The RenderOffscreen tests open a hidden 64 x 64 window, draw a list through an
 * SdlRenderer and compare the pixels read back, and they skip themselves where SDL offers no video
 * or renderer. Several of them draw the same scene by two routes and allow a difference of at most
 * 1 per channel. Small helpers build the quads, rectangles and temporary files that the tests
 * share.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Corners run top left, top right, bottom right, bottom left with y pointing down, and the whole
// texture is mapped on. The expected indices and vertex numbers in the tests rely on this order.
void Quad(DrawList& list, const Texture* t, Rect r, Color tint = Color::White()) {
  const Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  list.AddQuad(t, c, {0, 0, 1, 1}, tint);
}

// Exact float comparison is enough here because the rectangles passed in as expected values are
// whole numbers.
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Gives a test its own folder for files. Write returns the full path, so the result can go
// straight to a decoder or a sprite.
struct RenderFiles {
  TempFolder folder{"pomelle_render"};
  // Must stay below folder: members are initialised in order of declaration, and this one reads
  // the other.
  std::filesystem::path path = folder.path();
  std::filesystem::path Write(const char* name, const std::string& text) const {
    // Binary mode keeps bytes such as \r\n as given. The temporary stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
  }
};

}  // namespace

// Six quads go in and four batches come out: two of a, one of b, one of a, and two of a under the
// clip. Merging the fourth quad into the first batch would save a batch but draw it beneath b.
TEST(RenderDrawList, MergesOnlyConsecutiveSameTextureAndClip) {
  // Same size and no SDL handle, so only their addresses tell the two textures apart.
  const Texture a(nullptr, 4, 4, 0, {}), b(nullptr, 4, 4, 0, {});
  DrawList list;
  Quad(list, &a, {0, 0, 1, 1});
  Quad(list, &a, {2, 0, 1, 1});
  Quad(list, &b, {0, 0, 1, 1});
  Quad(list, &a, {0, 0, 1, 1});  // same texture as the first, but order must hold
  list.PushClip({0, 0, 10, 10});
  Quad(list, &a, {0, 0, 1, 1});
  list.PopClip();
  list.PushClip({0, 0, 10, 10});
  Quad(list, &a, {0, 0, 1, 1});  // equal clip again: merges
  list.PopClip();

  auto batches = list.Batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].texture, &a);
  ASSERT_EQ(batches[0].vertices.size(), 8u);
  // The second quad's indices are the first's plus 4, since its vertices follow in the same
  // buffer.
  EXPECT_EQ(batches[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  // Vertex 5 is corner 1 (top right) of the second quad: x = 2 + 1 = 3, y = 0.
  EXPECT_EQ(batches[0].vertices[5].position, Vec2(3, 0));
  EXPECT_EQ(batches[0].vertices[6].uv, Vec2(1, 1));
  EXPECT_EQ(batches[1].texture, &b);
  EXPECT_FALSE(batches[2].clip.has_value());
  ASSERT_TRUE(batches[3].clip.has_value());
  EXPECT_EQ(batches[3].indices.size(), 12u);

  list.Clear();
  EXPECT_TRUE(list.Empty());
  // A null texture is a valid draw of plain colour, not an error.
  Quad(list, nullptr, {0, 0, 1, 1});
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].vertices.size(), 4u);  // reused buffers start empty
  EXPECT_EQ(list.Batches()[0].texture, nullptr);
}

TEST(RenderDrawList, ClipsIntersectAndEmptyClipDropsDraws) {
  DrawList list;
  list.PopClip();  // unbalanced: ignored
  list.PushClip({10, 10, 100, 50});
  list.PushClip({50, 0, 100, 30});
  ASSERT_TRUE(list.CurrentClip());
  // Overlap of the two clips: x from max(10, 50) = 50 to min(110, 150) = 110, y from max(10, 0) =
  // 10 to min(60, 30) = 30, hence 60 wide and 20 high.
  EXPECT_TRUE(SameRect(*list.CurrentClip(), {50, 10, 60, 20}));
  list.PushClip({500, 500, 10, 10});  // disjoint: nothing may draw, not even unclipped
  Quad(list, nullptr, {0, 0, 5, 5});
  const Vertex v[3] = {};
  const int tri[3] = {0, 1, 2};
  // Triangles enter the list by another method than quads, so the empty clip has to stop them
  // there as well.
  list.AddTriangles(nullptr, v, tri);
  EXPECT_TRUE(list.Empty());
  list.PopClip();
  Quad(list, nullptr, {0, 0, 5, 5});
  list.PopClip();
  // Popping brings back the outer clip as it was pushed, not the narrowed one.
  EXPECT_TRUE(SameRect(*list.CurrentClip(), {10, 10, 100, 50}));
  list.PopClip();
  EXPECT_FALSE(list.CurrentClip());
  ASSERT_EQ(list.Batches().size(), 1u);
  // The clip stack is empty by now, so the batch must hold the clip that was in force when its
  // quad was added.
  EXPECT_TRUE(SameRect(*list.Batches()[0].clip, {50, 10, 60, 20}));
}

TEST(RenderDrawList, TrianglesOffsetIndicesAndRejectBadOnes) {
  DrawList list;
  Quad(list, nullptr, {0, 0, 1, 1});
  const Vertex v[3] = {{{0, 0}, Color::White(), {}}, {{1, 0}, Color::White(), {}}, {{0, 1}, Color::White(), {}}};
  // The bad lists break one rule each: index 3 points past three vertices, and two indices make no
  // whole triangle.
  const int good[3] = {2, 1, 0}, outOfRange[3] = {0, 1, 3}, partial[2] = {0, 1};
  list.AddTriangles(nullptr, v, good);
  list.AddTriangles(nullptr, v, outOfRange);
  list.AddTriangles(nullptr, v, partial);
  ASSERT_EQ(list.Batches().size(), 1u);
  const DrawBatch& b = list.Batches()[0];
  // 4 from the quad and 3 from the good triangle. A refused call must leave nothing behind, not
  // even its vertices.
  EXPECT_EQ(b.vertices.size(), 7u);
  // The first 6 indices belong to the quad. The triangle's {2, 1, 0} moves up by the 4 vertices
  // already there and becomes {6, 5, 4}.
  EXPECT_EQ(std::vector<int>(b.indices.begin() + 6, b.indices.end()), (std::vector<int>{6, 5, 4}));
}

TEST(RenderImage, CropClampsAndFlattenComposites) {
  ImageData image(4, 3, Color(0, 0, 0, 0));
  image.PixelAt(3, 2)[0] = 200;
  image.PixelAt(3, 2)[3] = 255;
  // The rectangle reaches past the 4 x 3 picture and is cut to columns 2 to 3 and rows 1 to 2. The
  // marked pixel (3, 2) therefore lands at (1, 1).
  ImageData crop = Crop(image, {2, 1, 10, 10});
  ASSERT_EQ(crop.width, 2);
  ASSERT_EQ(crop.height, 2);
  EXPECT_EQ(crop.PixelAt(1, 1)[0], 200);
  // Starting at column 5 of a picture 4 wide leaves nothing to copy, which gives an empty image.
  EXPECT_TRUE(Crop(image, {5, 0, 2, 2}).Empty());

  // Half red over blue puts 127.5 in both channels, so either may round up or down; the tolerance
  // of 1 allows for that. The result is fully opaque.
  ImageData half(1, 1, Color(1, 0, 0, 0.5f));
  ImageData flat = Flatten(half, Color(0, 0, 1));
  EXPECT_NEAR(flat.PixelAt(0, 0)[0], 128, 1);
  EXPECT_NEAR(flat.PixelAt(0, 0)[2], 127, 1);
  EXPECT_EQ(flat.PixelAt(0, 0)[3], 255);
  // ToRgb must composite just as Flatten does and then drop the alpha byte. The two pointers span
  // the three colour bytes of the single pixel.
  EXPECT_EQ(ToRgb(half, Color(0, 0, 1)), (std::vector<uint8_t>{flat.PixelAt(0, 0), flat.PixelAt(0, 0) + 3}));
}

TEST(RenderCodec, PngRoundTripsExactlyAndJpegKeepsSize) {
  RenderFiles dir;
  ImageData image(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = image.PixelAt(x, y);
      // The factors keep every value within a byte (at most 4 * 50 and 2 * 100). Alpha is partial
      // and differs by column, so an encoder that multiplied colour by alpha or dropped alpha
      // would fail the exact comparison.
      p[0] = static_cast<uint8_t>(x * 50), p[1] = static_cast<uint8_t>(y * 100), p[2] = 7,
      p[3] = static_cast<uint8_t>(60 + x);
    }
  ASSERT_TRUE(ImageCodec::EncodePng(image, dir.path / "a.png"));
  ImageData back;
  ASSERT_TRUE(ImageCodec::Decode(dir.path / "a.png", back));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(ImageCodec::ReadSize(dir.path / "a.png"), std::optional<Vec2>(Vec2(5, 3)));

  // The same round trip without a file; both routes must give identical pixels.
  ASSERT_TRUE(ImageCodec::DecodeMemory(ImageCodec::EncodePngToMemory(image), back));
  EXPECT_EQ(back.pixels, image.pixels);

  // JPEG has no alpha, so the picture is flattened first. 33 x 17 is not a multiple of 8, the JPEG
  // block size, so the size read back must be the true one and not the padded one.
  const ImageData flat = Flatten(ImageData(33, 17, Color(0, 1, 0)), Color::White());
  const std::string jpeg = ImageCodec::EncodeJpegToMemory(flat, 75);
  ASSERT_FALSE(jpeg.empty());
  std::ofstream(dir.path / "b.jpg", std::ios::binary) << jpeg;
  EXPECT_EQ(ImageCodec::ReadSize(dir.path / "b.jpg"), std::optional<Vec2>(Vec2(33, 17)));
  ASSERT_TRUE(ImageCodec::Decode(dir.path / "b.jpg", back));
  // JPEG is lossy, so the colour only has to come close.
  EXPECT_NEAR(back.PixelAt(16, 8)[1], 255, 4);
  EXPECT_NEAR(back.PixelAt(16, 8)[0], 0, 4);

  // The folder "missing" does not exist, so writing must report failure.
  EXPECT_FALSE(ImageCodec::EncodePng(image, dir.path / "missing" / "a.png"));
  EXPECT_FALSE(ImageCodec::Decode(dir.path / "nothing.png", back));
  // back still held the JPEG before the failed decode; a failure must empty it rather than leave
  // the old picture.
  EXPECT_TRUE(back.Empty());
}

// Width and height win over the viewBox, which fills in for one that is missing or a percentage.
// Units convert at 96 px to the inch: 96in is 96 * 96 = 9216, while 25.4mm and 72pt are one inch
// each, so 96.
TEST(RenderCodec, SvgSizeFromHeader) {
  // The cases also hold traps for a simple text search: "<svgish>" inside a comment must not pass
  // for the root element, nor stroke-width for width. A width alone, with no viewBox to supply the
  // height, gives no size.
  struct Case {
    const char* text;
    std::optional<Vec2> size;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80px"></svg>)", Vec2(120, 80)},
      {R"(<?xml version="1.0"?><!-- a <svgish> note --><svg viewBox="0 0 512 256">)", Vec2(512, 256)},
      {R"(<svg viewBox="0,0,40,30" width="96in" height="50%">)", Vec2(9216, 30)},
      {"<svg\n  stroke-width='3' width='25.4mm'\n  height='72pt'>", Vec2(96, 96)},
      {R"(<svg width="10">)", std::nullopt},
      {"<svg>", std::nullopt},
      {"not a picture", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageCodec::SvgSizeFromText(c.text), c.size) << c.text;
}

TEST(RenderSprite, FileSpriteKnowsItsSizeWithoutDecoding) {
  RenderFiles dir;
  const auto svg = dir.Write("dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                        R"(<rect width="40" height="20" fill="#ff0000"/></svg>)");
  auto sprite = Sprite::FromFile(svg);
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->IsVector());
  EXPECT_EQ(sprite->PixelSize(), Vec2(40, 20));
  EXPECT_FALSE(sprite->HasTexture());
  // The reported size follows the part of the picture in use: half of 40 is 20, while the height
  // stays whole.
  sprite->SetUv({0, 0, 0.5f, 1});
  EXPECT_EQ(sprite->PixelSize(), Vec2(20, 20));
  EXPECT_FALSE(Sprite::FromFile(dir.path / "none.png"));

  // A vector picture is rasterised at the size asked for, here twice its own, and the red
  // rectangle must scale along and still cover the centre.
  ImageData raster;
  ASSERT_TRUE(ImageCodec::DecodeSvg(svg, 80, 40, raster));
  EXPECT_EQ(raster.width, 80);
  EXPECT_EQ(raster.height, 40);
  EXPECT_GT(raster.PixelAt(40, 20)[0], 250);
}

// Gives each test a hidden window and a renderer on it. A skip in SetUp keeps the test body from
// running, so the tests may use renderer_ without checking it.
class RenderOffscreen : public ::testing::Test {
 protected:
  struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    window_ = OpenWindow();
    if (window_) renderer_ = SdlRenderer::Create(window_.get(), true);
    // Also reached when the window could not be opened, as renderer_ is then still null.
    if (!renderer_) GTEST_SKIP() << "no renderer: " << SDL_GetError();
    renderer_->SetOwnShaders(true);  // as the game draws after its first frame
  }
  // Takes things down in the reverse order of SetUp: the renderer draws on the window, and the
  // window belongs to the video subsystem. After a skip the pointers may be null, and resetting
  // them does nothing.
  void TearDown() override {
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The size of 64 x 64 is what the coordinates in the tests below count on.
  static WindowPtr OpenWindow() { return WindowPtr(SDL_CreateWindow("render test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)); }
  // The frame as drawn, read back from the window.
  ImageData Frame(const DrawList& list, Color clear = Color::White()) {
    // Nothing is presented before the read, because the back buffer's content is not defined after
    // a present.
    renderer_->Begin(clear);
    renderer_->Draw(list);
    ImageData out;
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. After
    // a failed read the result may be empty, which ExpectColor checks for.
    EXPECT_TRUE(renderer_->ReadPixels(out));
    return out;
  }
  static void ExpectColor(const ImageData& image, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    // ASSERT leaves only this helper and not the calling test, but it does keep PixelAt off an
    // empty image.
    ASSERT_FALSE(image.Empty());
    const uint8_t* p = image.PixelAt(x, y);
    EXPECT_NEAR(p[0], r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, 2) << "at " << x << "," << y;
  }

  WindowPtr window_;
  std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(RenderOffscreen, DrawsQuadsRotationAndClip) {
  EXPECT_EQ(renderer_->OutputSize(), Vec2(64, 64));
  DrawList list;
  Quad(list, nullptr, {0, 0, 32, 64}, Color(1, 0, 0));
  ImageData frame = Frame(list);
  ExpectColor(frame, 16, 10, 255, 0, 0);
  ExpectColor(frame, 31, 60, 255, 0, 0);
  ExpectColor(frame, 33, 10, 255, 255, 255);
  ExpectColor(frame, 60, 60, 255, 255, 255);

  // A square turned 45 degrees about the centre: its corners stay clear, the centre is covered.
  list.Clear();
  // The square has sides of 40, so its corners lie 20 * 1.414 = 28.3 from the centre and the top
  // tip reaches y = 3.7.
  const Mat3 m = Mat3::Translate({32, 32}) * Mat3::Rotate(45);
  const Vec2 corners[4] = {m.Apply({-20, -20}), m.Apply({20, -20}), m.Apply({20, 20}), m.Apply({-20, 20})};
  list.AddQuad(nullptr, corners, {0, 0, 1, 1}, Color(0, 0, 1));
  frame = Frame(list);
  ExpectColor(frame, 32, 32, 0, 0, 255);
  ExpectColor(frame, 32, 5, 0, 0, 255);  // a rotated tip reaches 28 px up
  // Inside the square if it were not turned (12 to 52), but outside once it is: 18 + 18 = 36 is
  // more than 28.3.
  ExpectColor(frame, 14, 14, 255, 255, 255);

  list.Clear();
  list.PushClip({32, 0, 32, 64});
  // The quad covers the whole window, so only the clip can keep the left half white.
  Quad(list, nullptr, {0, 0, 64, 64}, Color(0, 1, 0, 0.5f));
  list.PopClip();
  frame = Frame(list);
  ExpectColor(frame, 10, 10, 255, 255, 255);
  ExpectColor(frame, 50, 10, 128, 255, 128);  // straight alpha over white
}

TEST_F(RenderOffscreen, SpriteIntoTargetAndReadBack) {
  // One odd pixel in a corner makes a picture flipped either way show up in the readback.
  ImageData picture(2, 2, Color(0, 0, 1));
  picture.PixelAt(1, 0)[0] = 255;  // top-right pixel magenta
  auto sprite = Sprite::FromImage(picture);
  const Texture* texture = sprite->GetTexture(*renderer_);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(sprite->GetTexture(*renderer_), texture);  // cached

  auto target = renderer_->CreateTarget(20, 10);
  ASSERT_TRUE(target);
  ASSERT_TRUE(renderer_->SetTarget(target.get()));
  EXPECT_EQ(renderer_->OutputSize(), Vec2(20, 10));
  DrawList list;
  Quad(list, texture, {0, 0, 20, 10});
  // Begin clears whatever target is set, so this frame takes the target's size and not the
  // window's.
  ImageData frame = Frame(list, Color(0, 0, 0));
  ASSERT_EQ(frame.width, 20);
  // Both points lie near outer corners, beyond the centres of the outermost texels, where
  // smoothing between texels mixes in no neighbour.
  ExpectColor(frame, 2, 8, 0, 0, 255);
  ExpectColor(frame, 18, 1, 255, 0, 255);  // rows come back top first
  ASSERT_TRUE(renderer_->SetTarget(nullptr));
  EXPECT_EQ(renderer_->OutputSize(), Vec2(64, 64));

  // A second renderer gets its own texture; textures outliving their renderer are harmless.
  WindowPtr other = OpenWindow();
  std::unique_ptr<SdlRenderer> second = other ? SdlRenderer::Create(other.get(), true) : nullptr;
  ASSERT_TRUE(second);
  const Texture* again = sprite->GetTexture(*second);
  ASSERT_NE(again, nullptr);
  // Textures belong to the renderer that made them, so the sprite may not hand the first
  // renderer's texture to the second.
  EXPECT_EQ(again->RendererId(), second->Id());
  // The order is the point: the second renderer goes while the sprite still holds a texture made
  // by it.
  second.reset();
  sprite.reset();
  target.reset();
}

// Opaque batches are drawn without blending, so a batch wrongly marked opaque would show what was
// meant to stay see-through as solid.
TEST(RenderDrawList, MarksOpaqueBatchesAndKeepsThemApart) {
  Texture solid(nullptr, 4, 4, 0, {}), clear(nullptr, 4, 4, 0, {});
  // The two textures differ only in this flag, so it alone decides the cases at full alpha.
  solid.SetOpaque(true);
  struct Case {
    const char* name;
    const Texture* texture;
    float alpha;
    bool opaque;
  };
  // A batch counts as opaque only if both tint and texture are: full alpha on a texture not marked
  // opaque is still blended, and so is 0.99 on plain colour.
  const Case cases[] = {
      {"colour at full alpha", nullptr, 1, true},        {"colour at 0.99", nullptr, 0.99f, false},
      {"opaque picture at full alpha", &solid, 1, true}, {"opaque picture faded", &solid, 0.5f, false},
      {"picture with transparency", &clear, 1, false},
  };
  for (const Case& c : cases) {
    DrawList list;
    Quad(list, c.texture, {0, 0, 1, 1}, Color(1, 1, 1, c.alpha));
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].opaque, c.opaque) << c.name;
  }

  DrawList list;
  Quad(list, &solid, {0, 0, 1, 1});
  Quad(list, &solid, {1, 0, 1, 1}, Color(1, 1, 1, 0.5f));  // same texture, blended: a batch of its own
  Quad(list, &solid, {2, 0, 1, 1}, Color(1, 1, 1, 0.5f));
  Vertex tri[3] = {{{0, 0}, Color::White(), {}}, {{1, 0}, Color(1, 1, 1, 0.5f), {}}, {{0, 1}, Color::White(), {}}};
  const int idx[3] = {0, 1, 2};
  list.AddTriangles(nullptr, tri, idx);  // one see-through corner makes it blended
  // The list must have judged and stored the first triangle already, for the same array now serves
  // as an opaque one.
  tri[1].color.a = 1;
  list.AddTriangles(nullptr, tri, idx);
  auto batches = list.Batches();
  // The opaque quad, the two faded quads together, the mixed triangle, and the solid triangle. The
  // last two share texture and clip and are kept apart by opacity alone.
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_TRUE(batches[0].opaque);
  EXPECT_FALSE(batches[1].opaque);
  EXPECT_EQ(batches[1].indices.size(), 12u);
  EXPECT_FALSE(batches[2].opaque);
  EXPECT_TRUE(batches[3].opaque);
}

TEST(RenderSprite, LearnsWhetherItsPixelsAreOpaqueWhenMade) {
  RenderFiles files;
  // fill is pasted between the quotes of the attribute. The faint case uses this: its text closes
  // the fill value and opens a fill-opacity whose closing quote comes from the text that follows
  // here.
  const auto svg = [&](const char* name, const char* fill) {
    return Sprite::FromFile(files.Write(name, std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" )") +
                                                  R"(height="8"><rect width="8" height="8" fill=")" + fill +
                                                  R"("/></svg>)"));
  };
  ImageData holed(4, 4, Color(0, 0, 1));
  // A single pixel with alpha 0 is enough to make the whole picture count as not opaque.
  holed.PixelAt(2, 1)[3] = 0;
  struct Case {
    const char* name;
    std::unique_ptr<Sprite> sprite;
    bool opaque;
  };
  Case cases[] = {
      {"filled picture", Sprite::FromImage(ImageData(4, 4, Color(0, 0, 1))), true},
      {"one clear pixel", Sprite::FromImage(holed), false},
      {"rasterised opaque vector", svg("full.svg", "#00ff00"), true},
      {"rasterised faint vector", svg("faint.svg", "#00ff00\" fill-opacity=\"0.5"), false},
  };
  RecordingRenderer renderer;
  for (Case& c : cases) {
    ASSERT_TRUE(c.sprite) << c.name;
    // Holds even for sprites made from an image in memory: the answer comes with GetTexture and is
    // false until then, which merely means blending.
    EXPECT_FALSE(c.sprite->Opaque()) << c.name << ": not known before the pixels are";
    const Texture* t = c.sprite->GetTexture(renderer);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(c.sprite->Opaque(), c.opaque) << c.name;
    // The draw list looks at the texture and not at the sprite, so the flag has to reach both.
    EXPECT_EQ(t->Opaque(), c.opaque) << c.name;
  }
}

TEST_F(RenderOffscreen, OpaqueBatchesReplaceWhatIsBelowAndBlendingComesBack) {
  ImageData holed(2, 1, Color(0, 0, 1));
  holed.PixelAt(1, 0)[3] = 0;  // right half clear
  std::unique_ptr<Texture> texture = renderer_->CreateTexture(holed);
  ASSERT_TRUE(texture);
  DrawList list;
  Quad(list, nullptr, {0, 0, 64, 64}, Color(1, 0, 0));
  Quad(list, texture.get(), {0, 32, 64, 32});
  // Marked opaque against its pixels, so the test sees whether blending was really off.
  texture->SetOpaque(true);
  // The flag is read when a quad is added, so this quad starts an opaque batch of its own while
  // the one before it stays blended.
  Quad(list, texture.get(), {0, 0, 64, 32});
  ASSERT_EQ(list.Batches().size(), 3u);
  ImageData frame = Frame(list);
  ExpectColor(frame, 60, 48, 255, 0, 0);  // blended: the red shows through the clear half
  // The clear texel is blue with alpha 0. Written without blending it puts red 0 here, while
  // blending would leave the red at 255.
  EXPECT_LT(frame.PixelAt(60, 16)[0], 128) << "unblended: the clear half replaced the red";

  // Starts from a value that cannot pass, so a query that fails to write the mode is noticed.
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  SDL_GetTextureBlendMode(texture->Handle(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
  SDL_GetRenderDrawBlendMode(renderer_->Handle(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);

  // A blended colour after an opaque one still blends.
  list.Clear();
  Quad(list, nullptr, {0, 0, 64, 64}, Color(1, 1, 1));
  Quad(list, nullptr, {0, 0, 64, 64}, Color(0, 0, 0, 0.5f));
  // Half black over white is 128 in each channel. The red clear colour would tint the result if
  // the white quad were missing.
  ExpectColor(Frame(list, Color(1, 0, 0)), 10, 10, 128, 128, 128);
}

// Every kind of batch: solid and see-through colour, a picture untinted (turned, so sampled
// linear), tinted, opaque texel for texel (sampled nearest), clipped, and a clip that rounds away.
void EveryKindOfBatch(DrawList& list, const Texture* soft, const Texture* opaque, Color tint) {
  Quad(list, nullptr, {0, 0, 64, 20}, Color(0.2f, 0.6f, 0.9f));
  Quad(list, nullptr, {8, 4, 40, 40}, Color(1, 0.5f, 0, 0.4f));
  const Mat3 m = Mat3::Translate({30, 34}) * Mat3::Rotate(30);
  const Vec2 turned[4] = {m.Apply({-18, -18}), m.Apply({18, -18}), m.Apply({18, 18}), m.Apply({-18, 18})};
  list.AddQuad(soft, turned);
  Quad(list, soft, {34, 2, 28, 28}, tint);
  // The fractions make both ways of drawing round the clip to whole pixels, and they must round
  // alike.
  list.PushClip({10.4f, 40.2f, 30, 17});
  Quad(list, opaque, {4, 36, 16, 16});
  Quad(list, soft, {20, 30, 40, 30});
  list.PopClip();
  // From 50 to 50.3 the clip rounds to no width at all, so none of the black quad may appear.
  list.PushClip({50, 50, 0.3f, 10});
  Quad(list, nullptr, {0, 0, 64, 64}, Color(0, 0, 0));
  list.PopClip();
}

TEST_F(RenderOffscreen, OwnShadersComeWithTheSecondFrame) {
  // The renderer from SetUp has already been told to use its own shaders, so the default can only
  // be seen on a new one.
  renderer_.reset();  // one renderer on a window at a time
  auto fresh = SdlRenderer::Create(window_.get(), true);
  ASSERT_TRUE(fresh);
  // The name SDL gives its GL ES 2 renderer.
  if (std::string(fresh->Name()) != "opengles2") GTEST_SKIP() << "no GL ES renderer";
  DrawList list;
  Quad(list, nullptr, {0, 0, 64, 64}, Color(1, 0, 0));
  fresh->Begin(Color::White());
  fresh->Draw(list);
  EXPECT_FALSE(fresh->OwnShaders()) << "the first frame waits for no shader of ours";
  fresh->Present();
  EXPECT_FALSE(fresh->OwnShaders()) << "nor does the program's exit after it";
  fresh->Begin(Color::White());
  fresh->Draw(list);
  EXPECT_TRUE(fresh->OwnShaders());
  fresh->SetOwnShaders(false);
  EXPECT_FALSE(fresh->OwnShaders());
}

TEST_F(RenderOffscreen, OwnShadersDrawWhatSdlDrawsAndLeaveItsStateAlone) {
  // SetUp asked for own shaders; this tells whether the renderer could grant it. Without them both
  // sides of each comparison would be drawn the same way and prove nothing.
  if (!renderer_->OwnShaders()) GTEST_SKIP() << "own shaders not in use on " << renderer_->Name();
  ImageData picture(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = picture.PixelAt(x, y);
      p[0] = static_cast<uint8_t>(x * 16), p[1] = static_cast<uint8_t>(y * 16), p[2] = 128;
      // Runs from 40 to 40 + 30 * 6 = 220, so every pixel is see-through and none is fully clear.
      p[3] = static_cast<uint8_t>(40 + (x + y) * 6);
    }
  ImageData solid(16, 16, Color(0.1f, 0.8f, 0.3f));
  std::unique_ptr<Texture> soft = renderer_->CreateTexture(picture), opaque = renderer_->CreateTexture(solid);
  ASSERT_TRUE(soft && opaque);
  opaque->SetOpaque(true);
  DrawList list;
  EveryKindOfBatch(list, soft.get(), opaque.get(), Color(1, 0.3f, 0.3f, 0.8f));
  // Solid colour, faded colour, the two unclipped soft quads together, the clipped opaque picture,
  // the clipped soft one, and the clip that rounds away: six.
  ASSERT_GE(list.Batches().size(), 6u);

  auto maxDifference = [](const ImageData& a, const ImageData& b) {
    // Images of different size count as 255 apart, and the loop then never runs, so it cannot read
    // past the shorter one.
    int most = a.width == b.width && a.height == b.height ? 0 : 255;
    for (size_t i = 0; most < 255 && i < a.pixels.size(); ++i)
      most = std::max(most, std::abs(a.pixels[i] - b.pixels[i]));
    return most;
  };
  // Sets the target before Frame, which clears and reads the current one, and puts window and
  // shaders back afterwards. Each call thus starts from the same state, which matters because C++
  // does not fix the order in which the two arguments below are evaluated.
  auto drawn = [&](bool own, RenderTarget* target) {
    EXPECT_TRUE(renderer_->SetTarget(target));
    renderer_->SetOwnShaders(own);
    ImageData frame = Frame(list, Color(0.9f, 0.9f, 0.9f));
    renderer_->SetOwnShaders(true);
    EXPECT_TRUE(renderer_->SetTarget(nullptr));
    return frame;
  };
  auto target = renderer_->CreateTarget(64, 64);
  ASSERT_TRUE(target);
  EXPECT_LE(maxDifference(drawn(true, nullptr), drawn(false, nullptr)), 1) << "into the window";
  EXPECT_LE(maxDifference(drawn(true, target.get()), drawn(false, target.get())), 1) << "into a target";

  // SDL drawing a texture, then ours (ending clipped, opaque, with another texture bound), then SDL
  // with the first texture again and no clip: as if SDL had drawn it all.
  DrawList before, after;
  Quad(before, soft.get(), {0, 0, 64, 64});
  Quad(after, soft.get(), {0, 0, 64, 64}, Color(1, 1, 1, 0.7f));
  Quad(after, nullptr, {40, 40, 24, 24}, Color(0, 0, 1, 0.5f));
  // Added last so that the middle part ends with a clip, an opaque batch and another texture in
  // force.
  list.PushClip({0, 30, 64, 34});
  Quad(list, opaque.get(), {0, 30, 64, 34});
  list.PopClip();
  auto mixed = [&](bool ownInMiddle) {
    // Begin is called once, so all three draws build up a single frame.
    renderer_->Begin(Color(0.5f, 0.5f, 0.5f));
    renderer_->SetOwnShaders(false);
    renderer_->Draw(before);
    renderer_->SetOwnShaders(ownInMiddle);
    renderer_->Draw(list);
    renderer_->SetOwnShaders(false);
    renderer_->Draw(after);
    renderer_->SetOwnShaders(true);
    ImageData out;
    EXPECT_TRUE(renderer_->ReadPixels(out));
    return out;
  };
  EXPECT_LE(maxDifference(mixed(true), mixed(false)), 1);
}

TEST(RenderDrawList, KnowsWhenTexelsLandOneToOneOnPixels) {
  Texture texture(nullptr, 8, 4, 0, {});
  // Puts an upright quad of the 8 x 4 texture in a list of its own and asks about its only batch.
  auto mapped = [&](Rect r, Rect uv = {0, 0, 1, 1}) {
    DrawList list;
    const Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    list.AddQuad(&texture, c, uv);
    return MapsTexelsOneToOne(list.Batches()[0]);
  };
  EXPECT_TRUE(mapped({10, 20, 8, 4}));
  // Half of 8 texels across is 4, drawn 4 pixels wide, so the scale is still 1.
  EXPECT_TRUE(mapped({10, 20, 4, 4}, {0.5f, 0, 0.5f, 1}));  // the right half, still 1:1
  EXPECT_FALSE(mapped({10.5f, 20, 8, 4})) << "texel centres between pixels";
  EXPECT_FALSE(mapped({10, 20, 16, 8})) << "scaled";
  EXPECT_FALSE(mapped({18, 20, -8, 4})) << "mirrored";

  DrawList turned;
  // The sides measure 8 and 4 as for the upright quad, but the long one runs down the screen.
  // Comparing lengths alone would accept it.
  const Vec2 c[4] = {{10, 20}, {10, 28}, {6, 28}, {6, 20}};  // a quarter turn
  turned.AddQuad(&texture, c);
  EXPECT_FALSE(MapsTexelsOneToOne(turned.Batches()[0]));
  DrawList plain;
  const Vec2 p[4] = {{0, 0}, {8, 0}, {8, 4}, {0, 4}};
  plain.AddQuad(nullptr, p);
  EXPECT_FALSE(MapsTexelsOneToOne(plain.Batches()[0])) << "no texture to sample";
}

TEST_F(RenderOffscreen, OneToOneDrawsSampleNearestWithTheSamePixelsAndScaledOnesStayLinear) {
  ImageData stripes(4, 4, Color(0, 0, 0));
  for (int y = 0; y < 4; ++y) {
    // Fills the three colour bytes of columns 1 and 3 with white and leaves alpha alone.
    for (int x = 1; x < 4; x += 2) std::fill_n(stripes.PixelAt(x, y), 3, uint8_t{255});
  }
  std::unique_ptr<Texture> texture = renderer_->CreateTexture(stripes);
  ASSERT_TRUE(texture);
  DrawList list;
  Quad(list, texture.get(), {8, 8, 4, 4});
  ImageData frame = Frame(list, Color(1, 0, 0));
  EXPECT_TRUE(texture->SamplesNearest());
  // Exact equality on purpose: sampling nearest may not blend neighbouring stripes even slightly.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(frame.PixelAt(8 + x, 9)[1], x % 2 ? 255 : 0) << "column " << x;

  // The same texture also drawn four times larger: linear for the whole frame, so the large
  // copy is smooth (a pixel between a black and a white stripe is grey).
  Quad(list, texture.get(), {16, 16, 16, 16});
  frame = Frame(list, Color(1, 0, 0));
  EXPECT_FALSE(texture->SamplesNearest());
  int greys = 0;
  // At four times the size, the pixels between two stripe centres get about 32, 96, 159 and 223.
  // Two of those count as grey, so three gaps give about 6, while nearest sampling would give
  // none.
  for (int x = 16; x < 32; ++x) greys += frame.PixelAt(x, 20)[1] > 40 && frame.PixelAt(x, 20)[1] < 215;
  EXPECT_GT(greys, 2);
}

// Switching a texture's sampling binds it behind SDL's back; the next draw of the texture SDL
// last bound must still show that texture, not the switched one.
TEST_F(RenderOffscreen, ASamplingSwitchLeavesTheOtherTexturesDrawnAsThemselves) {
  std::unique_ptr<Texture> red = renderer_->CreateTexture(ImageData(2, 2, Color(1, 0, 0)));
  std::unique_ptr<Texture> green = renderer_->CreateTexture(ImageData(4, 4, Color(0, 1, 0)));
  ASSERT_TRUE(red && green);
  DrawList list;
  Quad(list, red.get(), {0, 0, 32, 32});  // scaled: stays linear, the last texture drawn
  // The picture is not looked at. This frame is drawn so that red is the last texture bound when
  // the next one starts.
  Frame(list);
  Quad(list, green.get(), {40, 40, 4, 4});  // one to one: switched to nearest
  const ImageData frame = Frame(list);
  ExpectColor(frame, 16, 16, 255, 0, 0);
  ExpectColor(frame, 41, 41, 0, 255, 0);
}

TEST(RenderImage, ContentBoundsHoldEveryPixelThatShows) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> shown;  // pixels given alpha 1 of a 6 x 4 clear picture
    Rect bounds;
  };
  // In the last case the left and right ends come from different rows, so a search that stops at
  // the first row showing something would be too narrow.
  const Case cases[] = {
      {"all clear", {}, {0, 0, 0, 0}},
      {"one pixel in a corner", {{5, 3}}, {5, 3, 1, 1}},
      {"an L across rows", {{1, 0}, {1, 1}, {4, 2}}, {1, 0, 4, 3}},
      {"a pixel far right above one far left", {{5, 0}, {0, 3}}, {0, 0, 6, 4}},
  };
  for (const Case& c : cases) {
    ImageData image(6, 4);
    // An alpha of 1 is the least that shows, and it must count.
    for (auto [x, y] : c.shown) image.PixelAt(x, y)[3] = 1;
    EXPECT_TRUE(SameRect(image.ContentBounds(), c.bounds)) << c.name;
  }
  EXPECT_TRUE(SameRect(ImageData(3, 2, Color(1, 0, 0)).ContentBounds(), {0, 0, 3, 2}));
  EXPECT_TRUE(SameRect(ImageData().ContentBounds(), {0, 0, 0, 0}));
}

// A quad is cut to the part of its texture that shows; the cut must keep every pixel's texel, so
// each vertex kept lies where the uncut quad's mapping puts its texture coordinate.
TEST(RenderDrawList, CutsQuadsToWhatTheirTextureShowsAndKeepsTheMapping) {
  Texture texture(nullptr, 10, 10, 0, {});
  // Shows from 0.2 to 0.7 across and 0.4 to 0.6 down, which is 0.5 * 0.2 = 0.1 of the texture and
  // so of a quad that maps all of it.
  texture.SetContentUv({0.2f, 0.4f, 0.5f, 0.2f});
  struct Case {
    const char* name;
    Vec2 corners[4];
    Rect uv;
    float keptArea;  // share of the quad's area; 1: not cut
  };
  // The part case maps 0.5 to 1 both ways and keeps 0.5 to 0.7 and 0.5 to 0.6, so 0.4 of its width
  // and 0.2 of its height. The last case has its third corner at x = 120 where a parallelogram
  // needs 100, and is left whole.
  const Case cases[] = {
      {"upright", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {0, 0, 1, 1}, 0.1f},
      {"mirrored", {{100, 0}, {0, 0}, {0, 50}, {100, 50}}, {1, 0, -1, 1}, 0.1f},
      {"turned and sheared", {{10, 0}, {60, 30}, {40, 90}, {-10, 60}}, {0, 0, 1, 1}, 0.1f},
      {"a part of the texture", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {0.5f, 0.5f, 0.5f, 0.5f}, 0.4f * 0.2f},
      {"inside what shows", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {0.3f, 0.45f, 0.1f, 0.1f}, 1},
      {"not a parallelogram", {{0, 0}, {100, 0}, {120, 50}, {0, 50}}, {0, 0, 1, 1}, 1},
  };
  // Adds the two triangles of the quad. Taking absolute values makes a mirrored quad count the
  // same as an upright one.
  auto area = [](const Vec2* p) {
    auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
      return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    return tri(p[0], p[1], p[2]) + tri(p[0], p[2], p[3]);
  };
  for (const Case& c : cases) {
    DrawList list;
    list.AddQuad(&texture, c.corners, c.uv);
    ASSERT_EQ(list.Batches().size(), 1u) << c.name;
    const std::vector<Vertex>& v = list.Batches()[0].vertices;
    ASSERT_EQ(v.size(), 4u) << c.name;
    const Vec2 kept[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
    EXPECT_NEAR(area(kept) / area(c.corners), c.keptArea, 1e-4f) << c.name;
    for (const Vertex& k : v) {
      // Where the uncut quad maps this texture coordinate.
      const float s = (k.uv.x - c.uv.x) / c.uv.width, t = (k.uv.y - c.uv.y) / c.uv.height;
      const Vec2 at = c.corners[0] + (c.corners[1] - c.corners[0]) * s + (c.corners[3] - c.corners[0]) * t;
      // The formula holds for parallelograms only, so the uncut cases, one of which is not, are
      // left out.
      if (c.keptArea < 1) EXPECT_NEAR(Vec2::Distance(at, k.position), 0, 1e-3f) << c.name;
    }
  }

  DrawList list;
  const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Ends at (0.2, 0.4), just where the visible part begins, so the two share a corner but no area.
  list.AddQuad(&texture, corners, {0, 0, 0.2f, 0.4f});  // only clear texels
  EXPECT_TRUE(list.Empty()) << "nothing of it shows";
  texture.SetContentUv({0, 0, 0, 0});
  list.AddQuad(&texture, corners);
  EXPECT_TRUE(list.Empty()) << "a picture with nothing on it";
}

// Cut and split, drawn: a picture with clear margins, a soft edge and an opaque middle, scaled,
// turned and sampled linear, gives the same pixels as drawn whole and blended.
TEST_F(RenderOffscreen, ACutAndSplitQuadDrawsTheSamePixelsAsTheWholeOne) {
  ImageData picture(32, 32);
  // The soft edges touch the opaque cells, where a linear sample just inside reads them too.
  for (int y = 4; y < 25; ++y) {
    // The 8 x 8 cells that are opaque throughout cover 8 to 23 both ways. The soft column 7 and
    // the soft row 24 lie right against them.
    for (int x = 7; x < 26; ++x) {
      uint8_t* p = picture.PixelAt(x, y);
      p[0] = static_cast<uint8_t>(9 * x);
      p[1] = static_cast<uint8_t>(7 * y);
      p[2] = 200;
      p[3] = static_cast<uint8_t>(x == 7 || y == 24 ? 90 : 255);
    }
  }
  auto sprite = Sprite::FromImage(picture);
  // Coming from a sprite, this texture knows which part shows and which part is opaque, so its
  // quad is cut and split.
  const Texture* learnt = sprite->GetTexture(*renderer_);
  std::unique_ptr<Texture> plain = renderer_->CreateTexture(picture);  // its alpha unknown: drawn whole, blended
  ASSERT_TRUE(learnt && plain);
  auto target = renderer_->CreateTarget(256, 256);
  ASSERT_TRUE(target && renderer_->SetTarget(target.get()));
  size_t opaqueBatches = 0;
  auto draw = [&](const Texture* texture) {
    DrawList list;
    Quad(list, nullptr, {0, 0, 256, 256}, Color(0.2f, 0.6f, 0.3f));
    // A square turned and enlarged: its sides are about 197.5 long, or some 6 pixels to the texel,
    // so the seams between pieces fall at slanted positions between pixels.
    const Vec2 corners[4] = {{60, 6}, {250, 60}, {196, 250}, {6, 196}};
    list.AddQuad(texture, corners);
    opaqueBatches = 0;
    // Counts textured batches only; the background is opaque too but has no texture.
    for (const DrawBatch& b : list.Batches()) opaqueBatches += b.texture && b.opaque;
    return Frame(list);
  };
  const ImageData whole = draw(plain.get());
  EXPECT_EQ(opaqueBatches, 0u);
  const ImageData cut = draw(learnt);
  EXPECT_EQ(opaqueBatches, 1u) << "the middle is drawn without blending";
  ASSERT_TRUE(renderer_->SetTarget(nullptr));
  ASSERT_EQ(cut.pixels.size(), whole.pixels.size());
  int differing = 0, shown = 0;
  for (size_t i = 0; i < cut.pixels.size(); i += 4) {
    // Blue tells the picture from the background, whose blue is about 77. Even the soft edge at
    // alpha 90 comes to about 120, and so counts.
    shown += whole.pixels[i + 2] > 100;
    for (size_t k = 0; k < 3; ++k) differing += std::abs(cut.pixels[i + k] - whole.pixels[i + k]) > 1;
  }
  EXPECT_GT(shown, 10000) << "the picture was drawn";
  EXPECT_EQ(differing, 0);
}

TEST(RenderImage, OpaqueBoundsAreTheLargestRunOfOpaqueCells) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<std::pair<int, int>> clear;  // pixels made transparent in an opaque picture
    Rect bounds;
  };
  // Cells are 8 pixels square, narrower at the right and bottom edges. In the second case the
  // choice is 24 x 24 = 576 right of the bad cell or 32 x 16 = 512 below it, and the larger wins.
  // In the third, 16 x 12 = 192 beats 20 x 8 = 160.
  const Case cases[] = {
      {"all opaque", 20, 12, {}, {0, 0, 20, 12}},
      {"one clear pixel in the first cell", 32, 24, {{3, 3}}, {8, 0, 24, 24}},
      {"edge cells narrower than 8", 20, 12, {{19, 11}}, {0, 0, 16, 12}},
      {"no whole cell opaque", 16, 8, {{1, 1}, {9, 1}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ImageData image(c.width, c.height, Color(0, 0, 1));
    // One step below full alpha already makes a pixel, and with it its cell, not opaque.
    for (auto [x, y] : c.clear) image.PixelAt(x, y)[3] = 254;
    const Rect b = image.OpaqueBounds();
    EXPECT_TRUE(SameRect(b, c.bounds)) << c.name << ": " << b.x << "," << b.y << " " << b.width << "x" << b.height;
  }
}

// The opaque middle of a picture is drawn without blending, the rest around it blended; only
// when the middle is large enough to be worth a draw of its own, and never when faded.
TEST(RenderDrawList, SplitsAQuadAroundItsOpaqueMiddle) {
  Texture texture(nullptr, 100, 100, 0, {});
  texture.SetOpaqueUv({0.25f, 0.25f, 0.5f, 0.5f});
  struct Case {
    const char* name;
    Rect rect;
    Rect uv;
    float alpha;
    std::vector<std::pair<bool, size_t>> batches;  // opaque, quads
  };
  // A full split is a 3 x 3 grid, with 1 opaque piece and 8 around it. Across one side, the middle
  // touches the quad's left edge, so the grid is 2 x 3 and 5 pieces remain. A middle of 100 x 100
  // pixels is split off, one of 50 x 50 is not; a quad wholly inside the middle needs no split, so
  // its size does not matter.
  const Case cases[] = {
      {"large", {0, 0, 200, 200}, {0, 0, 1, 1}, 1, {{true, 1}, {false, 8}}},
      {"middle too small", {0, 0, 100, 100}, {0, 0, 1, 1}, 1, {{false, 1}}},
      {"inside the middle", {0, 0, 10, 10}, {0.3f, 0.3f, 0.2f, 0.2f}, 1, {{true, 1}}},
      {"faded", {0, 0, 200, 200}, {0, 0, 1, 1}, 0.99f, {{false, 1}}},
      {"across one side", {0, 0, 200, 200}, {0.5f, 0, 0.5f, 1}, 1, {{true, 1}, {false, 5}}},
  };
  for (const Case& c : cases) {
    DrawList list;
    const Rect& r = c.rect;
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    list.AddQuad(&texture, corners, c.uv, Color(1, 1, 1, c.alpha));
    std::vector<std::pair<bool, size_t>> got;
    float area = 0;
    for (const DrawBatch& b : list.Batches()) {
      // Four vertices to a quad. The opaque piece is expected before the blended ones, as the
      // pairs are compared in order.
      got.emplace_back(b.opaque, b.vertices.size() / 4);
      for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
        const Vec2 p = b.vertices[b.indices[i]].position, q = b.vertices[b.indices[i + 1]].position,
                   r = b.vertices[b.indices[i + 2]].position;
        // Half the cross product of two sides is the triangle's area. Summed up, a piece drawn
        // twice would make the total too large and a gap too small.
        area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
      }
    }
    EXPECT_EQ(got, c.batches) << c.name;
    EXPECT_NEAR(area, c.rect.width * c.rect.height, 0.01f) << c.name << ": the pieces cover the quad once";
  }
}

// Pictures decoded ahead on a worker are handed over once, pixel for pixel what a decode gives
// (a vector one at its own size); what was not asked for, or could not be decoded, is left to the
// caller.
TEST(RenderPrefetch, HandsOverWhatItDecodedOnceAndLeavesTheRest) {
  RenderFiles files;
  ImageData picture(5, 3, Color(0.2f, 0.4f, 0.6f, 1));
  // A nearly clear pixel, which must survive exactly, and which later tells this picture from the
  // opaque one that replaces it.
  picture.PixelAt(4, 2)[3] = 7;
  ASSERT_TRUE(ImageCodec::EncodePng(picture, files.path / "a.png"));
  // Begins with a real PNG signature, so the file looks like a picture until the decoder reads on.
  const auto broken = files.Write("broken.png", "\x89PNG\r\n\x1a\n not really");
  const auto vector = files.Write("v.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
  ImagePrefetch::Start({files.path / "a.png", broken, files.path / "missing.png", vector});

  ImageData got;
  // Finish has not been called, so Take must deliver the picture even if the worker was not done
  // with it yet.
  ASSERT_TRUE(ImagePrefetch::Take(files.path / "a.png", got));
  EXPECT_EQ(got.width, 5);
  EXPECT_EQ(got.pixels, picture.pixels);
  EXPECT_FALSE(ImagePrefetch::Take(files.path / "a.png", got)) << "handed over once";
  EXPECT_FALSE(ImagePrefetch::Take(broken, got));
  EXPECT_FALSE(ImagePrefetch::Take(files.path / "missing.png", got));
  ASSERT_TRUE(ImagePrefetch::Take(vector, got)) << "a vector picture, at its own size";
  EXPECT_EQ(got.width, 4);
  EXPECT_FALSE(ImagePrefetch::Take(files.path / "never asked.png", got));

  // A sprite of a prefetched file draws the pixels decoded ahead: here the file changed since (now
  // opaque), and the sprite still learns the earlier picture's clear pixel.
  ImagePrefetch::Start({files.path / "a.png"});
  // Needed before the file is replaced, or the worker might read the new picture instead of the
  // old.
  ImagePrefetch::Finish();
  ASSERT_TRUE(ImageCodec::EncodePng(ImageData(5, 3, Color(1, 0, 0)), files.path / "a.png"));
  auto sprite = Sprite::FromFile(files.path / "a.png");
  ASSERT_TRUE(sprite);
  RecordingRenderer renderer;
  // Making the texture is what fetches the pixels, so the prefetched picture is used up here.
  ASSERT_TRUE(sprite->GetTexture(renderer));
  EXPECT_FALSE(sprite->Opaque());
  EXPECT_FALSE(ImagePrefetch::Take(files.path / "a.png", got)) << "taken by the sprite";

  // A vector sprite asked for twice its size rasterises again rather than draw the small one.
  ImagePrefetch::Start({vector});
  auto large = Sprite::FromFile(vector);
  ASSERT_TRUE(large);
  // Set before the texture is made. The prefetched raster is 4 wide, the sprite now wants 4 * 2 =
  // 8, and the width below shows which was used.
  large->SetRasterScale(2);
  const Texture* t = large->GetTexture(renderer);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Width(), 8);
}
