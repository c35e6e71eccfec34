/*
 * Drives the slide, rotate and scale animations of Scene and Popup on small node trees built by
 * hand, without loading the game. Each test starts an animation, steps a set number of frames and
 * checks position, scale or visibility on both sides of the expected end. The click lock,
 * _isAllowClick, ties the cases together: animations that take it make later calls do nothing
 * until it is freed. A scene is destroyed after sliding out, whereas a popup is only deactivated
 * and can be shown again.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/Popup.h"
#include "game/ui/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;
using Dir = Configs::SLIDE_DIRECTION;

namespace {

// A 720 x 1280 screen or a popup with the parts the bases animate.
class ScreenBases : public EngineFixture {
 protected:
  Scene* MakeScene() {
    Node* n = Node::Create("Screen");
    // The slides start and end one full width or height away, so this size is where the 720 and
    // 1280 in the table below come from.
    n->SetSizeDelta({720, 1280});
    Node* bg = Node::Create("Background", n);
    Node* content = Node::Create("Content", n);
    auto* scene = n->AddComponent<Scene>();
    scene->_backGround = bg->AddComponent<Image>();
    scene->_sceneContent = content->AddComponent<CanvasGroup>();
    return scene;
  }
  Popup* MakePopup() {
    Node* parent = Node::Create("PopupParent");
    parent->SetSizeDelta({720, 1280});
    Node::Create("Other", parent);
    Node* n = Node::Create("Popup", parent);
    n->SetAnchors({0, 0}, {1, 1});
    n->SetSizeDelta({30, -40});  // a designer's stray offset: Reset must clear it
    auto* popup = n->AddComponent<Popup>();
    popup->_mask = Node::Create("Mask", n)->AddComponent<Image>();
    popup->_panel = Node::Create("Panel", n)->AddComponent<CanvasGroup>();
    // Puts the popup before "Other", so that a scale-in which moved it to the front would change
    // its index from 0.
    n->SetAsFirstSibling();
    return popup;
  }
  // Rounds to the nearest whole frame at 60 per second: 0.45 s is 27 frames and 0.31 s is 19.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  static Node* PanelOf(Popup* p) { return p->_panel->GetNode(); }
};

TEST_F(ScreenBases, SlidesEnterFromOneSideAndLeaveToTheOther) {
  struct Case {
    const char* name;
    bool slideFirst;
    Dir dir;
    Vec2 start, end;
  } cases[] = {
      {"left to right", true, Dir::LEFT_TO_RIGHT, {-720, 0}, {720, 0}},
      {"right to left", true, Dir::RIGHT_TO_LEFT, {720, 0}, {-720, 0}},
      {"down to up", true, Dir::DOWN_TO_UP, {0, -1280}, {0, 1280}},
      {"up to down", true, Dir::UP_TO_DOWN, {0, 1280}, {0, -1280}},
      {"no earlier slide", false, Dir::LEFT_TO_RIGHT, {0, 0}, {720, 0}},
  };
  for (auto& c : cases) {
    Scene* scene = MakeScene();
    // The reference turns false once the node is destroyed, so it can be tested after the
    // slide-out, when the scene pointer is no longer usable.
    Ref<Node> node = scene->GetNode();
    if (c.slideFirst) {
      scene->SlideShow(c.dir);
      EXPECT_EQ(node->LocalPosition().xy(), c.start) << c.name;
      EXPECT_TRUE(scene->_isAllowClick) << c.name << ": a slide-in takes no lock";
      Seconds(0.6);
      EXPECT_NEAR(node->LocalPosition().x, 0, 1e-3) << c.name;
      EXPECT_NEAR(node->LocalPosition().y, 0, 1e-3) << c.name;
    }
    int calls = 0;
    scene->SlideHide([&] { ++calls; });
    Seconds(0.3);
    EXPECT_TRUE(node) << c.name << ": still leaving";
    Vec2 half = node->LocalPosition().xy();
    // A positive dot product means the node has moved to the same side as the end point, whichever
    // axis the slide uses.
    EXPECT_GT(half.x * c.end.x + half.y * c.end.y, 0) << c.name << ": moving towards the end";
    // Together with the 18 frames before, these 19 make 37, one past 0.6 s.
    Seconds(0.31);
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_FALSE(node) << c.name << ": destroyed at the end";
  }
}

TEST_F(ScreenBases, NormalShowIsAtOnceAndRotateShowFreesItsLock) {
  Scene* scene = MakeScene();
  scene->ResetScene();
  scene->NormalShow();
  EXPECT_EQ(scene->_backGround->color.a, 1);
  EXPECT_EQ(scene->_sceneContent->alpha, 1);
  EXPECT_EQ(scene->_sceneContent->GetNode()->LocalScale().x, 1);
  EXPECT_TRUE(scene->_isAllowClick);
  EXPECT_FALSE(Tween::IsTweening(scene->_sceneContent->GetNode()));
  // No tween may be left anywhere, which proves the normal show set its values directly.
  EXPECT_EQ(Tween::Count(), 0);

  Scene* spun = MakeScene();
  spun->RotateShow();
  EXPECT_FALSE(spun->_isAllowClick);
  spun->FadeIn();  // locked: ignored
  Seconds(1.05);
  // Two full turns, 2 x 360 degrees, are kept as -720 and not wrapped to 0. An accepted FadeIn
  // would have disturbed this run.
  EXPECT_NEAR(spun->_sceneContent->GetNode()->LocalRotation(), -720, 1e-2);
  EXPECT_NEAR(spun->_sceneContent->GetNode()->LocalScale().x, 1, 1e-3);
  EXPECT_TRUE(spun->_isAllowClick);
}

TEST_F(ScreenBases, PopupLockClosesOnceAndAShowDuringAHideEndsHidden) {
  struct Case {
    const char* name;
    bool showDuringHide;  // else a second close tap
    float timeScale;
  } cases[] = {{"double close", false, 1}, {"show while hiding", true, 1}, {"double close, paused show", false, 0}};
  // The time scale applies only while the popup is shown and is put back to 1 before the hide. The
  // second call comes 0.1 s into that hide, while the lock is held, so neither a close nor a show
  // has an effect and its callback is dropped.
  for (auto& c : cases) {
    Popup* popup = MakePopup();
    Time::setTimeScale(c.timeScale);
    popup->OnScaleIn();
    EXPECT_EQ(popup->GetNode()->GetSiblingIndex(), 0) << c.name << ": the scale-in keeps its place";
    Seconds(0.45);  // real time: the show ends even while the game is paused
    Time::setTimeScale(1);
    ASSERT_TRUE(popup->_isAllowClick) << c.name;
    EXPECT_NEAR(popup->_mask->color.a, 0.7f, 1e-3) << c.name;
    EXPECT_EQ(popup->GetNode()->SizeDelta(), Vec2(0, 0)) << c.name;

    int first = 0, second = 0;
    popup->OnClickHide([&] { ++first; });
    Seconds(0.1);
    if (c.showDuringHide) {
      popup->GetNode()->SetActive(true);
      popup->OnScaleIn();
    } else {
      popup->OnClickHide([&] { ++second; });
    }
    Seconds(0.25);
    EXPECT_EQ(first, 1) << c.name;
    EXPECT_EQ(second, 0) << c.name;
    EXPECT_FALSE(popup->GetNode()->ActiveSelf()) << c.name;
    EXPECT_TRUE(popup->_isAllowClick) << c.name;
    // Waits longer than a whole show would take, so a scale-in that was merely postponed would be
    // noticed.
    Seconds(0.5);
    EXPECT_FALSE(popup->GetNode()->ActiveSelf()) << c.name << ": nothing reopens it";
    EXPECT_EQ(first, 1) << c.name;
  }
}

}  // namespace
