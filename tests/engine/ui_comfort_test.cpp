// Larger text and high-contrast outlines as the canvas draws them.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

class UiComfort : public UiFixture {
 protected:
  void TearDown() override {
    Text::SetSizeScale(1);
    Graphic::SetHighContrast(false);
    UiFixture::TearDown();
  }
  Text* Label(const char* words, Vec2 box, bool wrap) {
    Node* n = Node::Create("Label", canvas);
    n->SetSizeDelta(box);
    auto* t = n->AddComponent<Text>();
    t->text = words;
    t->fontSize = 32;
    t->wrap = wrap;
    return t;
  }
  int SolidQuads() {
    RecordingRenderer renderer;
    DrawList list;
    CanvasRenderer::Build(*world, renderer, list);
    int n = 0;
    for (const auto& b : list.Batches()) n += b.texture ? 0 : static_cast<int>(b.indices.size() / 6);
    return n;
  }
};

// A label that fits on one line grows by a quarter; a label told not to wrap wraps once larger
// text makes it run past its box.
TEST_F(UiComfort, LargerTextGrowsEveryLabelAndWrapsTheOnesThatNoLongerFit) {
  Text* fits = Label("Play", {400, 200}, true);
  Text* tight = Label("Reduce motion now", {360, 200}, false);
  const Vec2 fitsBefore = fits->PreferredSize(), tightBefore = tight->PreferredSize();
  ASSERT_LE(tightBefore.x, 360) << "one line at its own size";
  Text::SetSizeScale(1.25f);
  EXPECT_NEAR(fits->PreferredSize().y / fitsBefore.y, 1.25f, 0.1f);
  EXPECT_NEAR(fits->PreferredSize().x / fitsBefore.x, 1.25f, 0.1f);
  EXPECT_TRUE(tight->Wraps());
  EXPECT_GT(tight->PreferredSize().y, tightBefore.y * 1.25f * 1.5f) << "two lines";
  Text::SetSizeScale(1);
  EXPECT_FALSE(tight->Wraps());
  EXPECT_EQ(tight->PreferredSize().y, tightBefore.y);
}

TEST_F(UiComfort, HighContrastOutlinesControlsOnlyAndNotTheirHitAreas) {
  Node* button = Box("Button", {0, 0}, {200, 100});
  button->AddComponent<Button>();
  Node* picture = Box("Picture", {0, 300}, {200, 100});  // no control: no outline
  Node* hitArea = Box("HitArea", {0, -300}, {200, 100});
  hitArea->GetComponent<Image>()->color = {1, 1, 1, 0};
  hitArea->AddComponent<Button>();
  (void)picture;
  Frames(1);
  const int plain = SolidQuads();  // the boxes' own untextured faces
  Graphic::SetHighContrast(true);
  EXPECT_EQ(SolidQuads() - plain, 8) << "a dark band and a light line, four sides each, round the button only";
  Graphic::SetHighContrast(false);
  EXPECT_EQ(SolidQuads(), plain);
}

}  // namespace
