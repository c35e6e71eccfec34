/*
 * Checks which node lies under a pointer and which element then receives the press, the release,
 * the click and the drag. The first test only asks the raycaster, over a fixed scene with rotated,
 * scaled, masked and layered nodes. The other two send pointer events through the fixture and read
 * the results from a component that logs its callbacks or from a button's click counter. What they
 * pin down is that a press stays with its element until release unless a parent takes over the
 * drag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

class UiRaycast : public UiFixture {};

// Name of the front hit, or an empty string when nothing is hit or the hit has no node. The
// default mask lets every layer through.
std::string TopHit(Vec2 canvasPoint, uint32_t mask = ~0u) {
  auto hits = EventSystem::RaycastAll(UiFixture::ScreenAt(canvasPoint), mask);
  return hits.empty() || !hits[0].node ? "" : hits[0].node->Name();
}

// Records what the pointer sends it.
class Probe : public Component, public PointerHandler {
 public:
  // Answers HandlesDrag(), so one class can play both a drag target and a plain press target.
  bool drags = false;
  std::string log;
  bool HandlesDrag() const override { return drags; }
  void OnPointerDown(PointerEvent&) override { log += "down "; }
  void OnPointerUp(PointerEvent&) override { log += "up "; }
  void OnPointerClick(PointerEvent&) override { log += "click "; }
  void OnBeginDrag(PointerEvent&) override { log += "begin "; }
  void OnDrag(PointerEvent&) override {
    // Logged once for each cleared log, so the expected string does not depend on how many moves a
    // test makes.
    if (log.find("drag ") == std::string::npos) log += "drag ";
  }
  void OnEndDrag(PointerEvent&) override { log += "end "; }
};

}  // namespace

TEST_F(UiRaycast, ThroughRotatedScaledPivotedNodesLayersAndGroups) {
  Node* rotated = Box("rotated", {0, 0}, {200, 60});
  rotated->SetLocalRotation(90);  // now 60 wide and 200 tall
  Node* scaled = Box("scaled", {250, 0}, {50, 50});
  scaled->SetLocalScale({2, 2, 1});  // covers 200..300
  Node* pivoted = Box("pivoted", {-300, -300}, {100, 100});
  pivoted->SetPivot({0, 0});  // covers -300..-200 on both axes
  Node* parent = Box("parent", {0, 400}, {10, 10});
  // The parent itself must not answer at its centre, while its child still can: not being a target
  // does not pass down.
  parent->GetComponent<Image>()->raycastTarget = false;
  parent->SetLocalRotation(45);
  parent->SetLocalScale({2, 2, 1});
  Box("child", {50, 0}, {20, 20}, parent);  // 100 along the parent's rotated x: (70.7, 470.7)
  Node* layered = Box("layered", {-250, 300}, {100, 100});
  layered->SetLayer(5);
  Box("below", {250, 400}, {100, 100});
  Node* group = Box("group", {250, 400}, {100, 100});
  // It is created after "below" at the same place and would cover it; with its raycasts off, the
  // ray goes through.
  group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Node* clip = Box("clip", {-250, 0}, {100, 100});
  clip->GetComponent<Image>()->raycastTarget = false;
  clip->AddComponent<Mask>();
  // Covers x from -240 to -140 while the mask ends at -200. So -220 hits it and -180, though
  // inside its own rectangle, does not.
  Box("clipped", {60, 0}, {100, 100}, clip);  // only its left part is inside the mask

  struct Case {
    Vec2 at;
    uint32_t mask;
    const char* expected;
  } cases[] = {
      {{0, 90}, ~0u, "rotated"},     {{90, 0}, ~0u, ""},
      {{210, 0}, ~0u, "scaled"},     {{290, 40}, ~0u, "scaled"},
      {{310, 0}, ~0u, ""},           {{-210, -210}, ~0u, "pivoted"},
      {{-310, -250}, ~0u, ""},       {{70.7f, 470.7f}, ~0u, "child"},
      {{0, 400}, ~0u, ""},           {{-250, 300}, ~0u, "layered"},
      {{-250, 300}, ~(1u << 5), ""}, {{250, 400}, ~0u, "below"},
      {{-220, 0}, ~0u, "clipped"},   {{-180, 0}, ~0u, ""},
  };
  // The cases only ask questions and change nothing, so one scene serves them all. The pair at
  // (-250, 300) differs only in the mask, which leaves out layer 5 in the second.
  for (auto& c : cases) {
    EXPECT_EQ(TopHit(c.at, c.mask), c.expected) << "at " << c.at.x << ", " << c.at.y;
  }
}

TEST_F(UiRaycast, PressedElementKeepsDragAndReleaseAfterThePointerLeaves) {
  Node* handle = Box("handle", {0, 0}, {100, 100});
  auto* probe = handle->AddComponent<Probe>();
  probe->drags = true;
  Press({0, 0});
  MoveTo({300, 300});  // far outside
  MoveTo({320, 320});
  Release({320, 320});
  // The release is reported before the end of the drag, and no click follows a drag.
  EXPECT_EQ(probe->log, "down begin drag up end ");

  probe->log.clear();
  probe->drags = false;  // a plain press target: released elsewhere, it gets up and no click
  Press({0, 0});
  MoveTo({300, 0});
  Release({300, 0});
  EXPECT_EQ(probe->log, "down up ");
  probe->log.clear();
  Press({0, 0});
  // A few units away but still on the element, so it counts as a click.
  Release({5, 5});
  EXPECT_EQ(probe->log, "down up click ");
}

TEST_F(UiRaycast, DragTakenByParentCancelsTheChildButtonsClick) {
  Node* list = Box("list", {0, 0}, {400, 400});
  auto* scroller = list->AddComponent<Probe>();
  scroller->drags = true;
  Node* item = Box("item", {0, 0}, {100, 100}, list);
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Press({0, 0});
  EXPECT_TRUE(button->IsPressed());
  MoveTo({0, 40});
  EXPECT_FALSE(button->IsPressed());  // the press ended when the drag went to the list
  // Released back over the button, so the missing click comes from the lost press and not from
  // where the pointer was let go.
  Release({0, 0});
  EXPECT_EQ(clicks, 0);
  // No "down" here: the press went to the button, and the list came in when the drag began.
  EXPECT_EQ(scroller->log, "begin drag end ");
  EXPECT_FLOAT_EQ(item->LocalScale().x, 1);

  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Press({0, 0});
  Release({0, 0});
  // The button's own flag is set back to true afterwards, so in the last click the group alone
  // does the blocking. The count stays at 1 through both refused clicks.
  item->AddComponent<CanvasGroup>()->interactable = false;
  button->interactable = true;
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, 1);
}
