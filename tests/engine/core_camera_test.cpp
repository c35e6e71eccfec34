/*
 * Checks that screen pixels, canvas units and world units agree with one another. The canvas is
 * tied to a camera and laid out first, then screen points go to world space and back, and last a
 * child node placed in canvas units is read in world units.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST_F(EngineFixture, ScreenToWorldAtCanvasCentreAndCorners) {
  Screen::Set(450, 800);
  auto* cam = Node::Create("Main Camera")->AddComponent<Camera>();
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<CanvasScaler>();
  auto* canvas = canvasNode->AddComponent<Canvas>();
  canvas->worldCamera = cam;
  canvas->Layout();
  // The 450 x 800 screen has the same 9:16 shape as 720 x 1280, so one pixel is 1.6 canvas units
  // on both axes: 225 pixels from the centre are 360 units, or 3.6 world units.
  EXPECT_EQ(canvas->CanvasSize(), Vec2(720, 1280));
  struct Case {
    Vec2 screen;
    Vec2 world;
  };
  // One world unit is 100 canvas units: the 720 x 1280 canvas spans 7.2 x 12.8 world units.
  const Case cases[] = {{{225, 400}, {0, 0}},
                        {{0, 0}, {-3.6f, -6.4f}},
                        {{450, 800}, {3.6f, 6.4f}},
                        {{0, 800}, {-3.6f, 6.4f}},
                        {{450, 0}, {3.6f, -6.4f}}};
  for (auto& c : cases) {
    Vec3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
    Vec3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  // A canvas point 50 units right of centre is half a world unit right.
  Node* child = Node::Create("Point", canvasNode);
  child->SetAnchoredPosition({50, 0});
  EXPECT_NEAR(child->Position().x, 0.5f, 1e-5);
}
