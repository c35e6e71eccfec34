/*
 * Checks that a frame reaches the renderer only when its drawing or the screen size has changed,
 * or a redraw was forced. Frame builds a small draw list from its fields, a test alters one thing
 * between calls to Show, and the recording renderer's counters tell whether any work was done. The
 * comparison behind this, SameDrawing, is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/FramePresenter.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"

using namespace engine;

namespace {

// A frame of two quads, one under a clip; each field can be varied from the base frame.
struct Frame {
  const Texture* texture = nullptr;
  Color tint = Color::White();
  float x = 10;
  Vec2 uv{0, 0};
  bool clipped = true;
  float clipWidth = 50;
  int extraQuads = 0;

  void Build(DrawList& list) const {
    Vec2 q[4] = {{x, 10}, {x + 20, 10}, {x + 20, 30}, {x, 30}};
    list.AddQuad(texture, q, {uv.x, uv.y, 1, 1}, tint);
    // Push and pop depend on the same flag, so the clip stack is balanced either way. The first
    // quad stays outside the clip.
    if (clipped) list.PushClip({0, 0, clipWidth, 50});
    Vec2 r[4] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    list.AddQuad(nullptr, r);
    // Repeats the same quad with the same texture and clip, so only the length of the batch
    // changes.
    for (int i = 0; i < extraQuads; ++i) list.AddQuad(nullptr, r);
    if (clipped) list.PopClip();
  }
};

}  // namespace

TEST(FramePresenter, PresentsTheFirstFrameThenOnlyFramesThatDiffer) {
  // Serves only as a texture pointer that differs from the base frame's null.
  auto texture = std::make_unique<Texture>(nullptr, 4, 4, 0, std::weak_ptr<void>());
  struct Case {
    const char* what;
    std::function<void(Frame&)> change;
  } cases[] = {
      {"vertex position", [](Frame& f) { f.x = 11; }},
      {"opacity", [](Frame& f) { f.tint.a = 0.5f; }},
      {"colour", [](Frame& f) { f.tint.g = 0.9f; }},
      {"texture coordinates",
       [](Frame& f) {
         f.uv = {0.5f, 0};
       }},
      {"texture", [&](Frame& f) { f.texture = texture.get(); }},
      {"clip removed", [](Frame& f) { f.clipped = false; }},
      {"clip size", [](Frame& f) { f.clipWidth = 40; }},
      {"one more quad in a batch", [](Frame& f) { f.extraQuads = 1; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so that the counters start at zero and nothing has been shown yet.
    RecordingRenderer renderer;
    FramePresenter presenter;
    Frame frame;
    // Captures the frame by reference, so a later change to it is picked up by the next call.
    auto show = [&] {
      return presenter.Show(renderer, Color::White(), {720, 1280}, [&](DrawList& l) { frame.Build(l); });
    };
    EXPECT_TRUE(show()) << "nothing is on screen yet";
    EXPECT_FALSE(show());
    EXPECT_FALSE(show());
    EXPECT_EQ(renderer.presents, 1);
    EXPECT_EQ(renderer.begins, 1) << "an unchanged frame is not begun, drawn or waited for";
    EXPECT_EQ(renderer.draws, 1);
    EXPECT_EQ(renderer.waits, 1);
    c.change(frame);
    EXPECT_TRUE(show());
    EXPECT_FALSE(show());
    EXPECT_EQ(renderer.presents, 2);
    EXPECT_EQ(presenter.Presented(), 2);
    // Of the five calls, the first and the one after the change were presented; the other three
    // were skipped.
    EXPECT_EQ(presenter.Skipped(), 3);
  }
}

TEST(FramePresenter, ScreenSizeAndForcedRedrawsPresentTheSameFrame) {
  RecordingRenderer renderer;
  FramePresenter presenter;
  Frame frame;
  auto show = [&](Vec2 screen) {
    return presenter.Show(renderer, Color::White(), screen, [&](DrawList& l) { frame.Build(l); });
  };
  EXPECT_TRUE(show({720, 1280}));
  EXPECT_TRUE(show({721, 1280})) << "a new window size";
  EXPECT_FALSE(show({721, 1280}));
  presenter.ForceRedraw();  // the window was exposed
  EXPECT_TRUE(show({721, 1280}));
  EXPECT_FALSE(show({721, 1280}));
  // One each for the first frame, the new size and the forced redraw, which holds for a single
  // frame only.
  EXPECT_EQ(renderer.presents, 3);

  // An empty frame (nothing on the canvases yet) is still drawn once: it clears the window.
  FramePresenter fresh;
  RecordingRenderer other;
  EXPECT_TRUE(fresh.Show(other, Color::White(), {720, 1280}, [](DrawList&) {}));
  EXPECT_FALSE(fresh.Show(other, Color::White(), {720, 1280}, [](DrawList&) {}));
}

TEST(FramePresenter, SameDrawingComparesBatchesInOrder) {
  DrawList x, y;
  Frame f;
  f.Build(x);
  // Two separate lists built from one frame must be equal: the content counts, not which list it
  // is.
  f.Build(y);
  EXPECT_TRUE(SameDrawing(x, y));
  DrawList empty;
  EXPECT_FALSE(SameDrawing(x, empty));
  EXPECT_TRUE(SameDrawing(empty, DrawList()));
  // The same quads in the other order draw another picture where they overlap.
  DrawList ab, ba;
  // These squares do not overlap, so both orders would look alike on screen. The lists still count
  // as different, because batches are compared by position and not by the resulting picture.
  Vec2 p[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, q[4] = {{2, 0}, {3, 0}, {3, 1}, {2, 1}};
  ab.AddQuad(nullptr, p);
  ab.AddQuad(nullptr, q);
  ba.AddQuad(nullptr, q);
  ba.AddQuad(nullptr, p);
  EXPECT_FALSE(SameDrawing(ab, ba));
}
