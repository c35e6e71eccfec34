/*
 * Steps a world by hand, 1/60 s at a time, and checks what nodes and their components go through
 * from creation to destruction. Recorder components append each callback to one shared list, which
 * a test compares with the exact sequence it expects and clears between phases. Other tests follow
 * handles: when they turn false, what they say inside a destructor, and what they say while the
 * process exits. Between these come timed destruction and the placement of a node under its
 * parent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all recorders in the process, so it outlives a single test and has to be emptied
// before the next one.
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  std::string tag = "r";
  void Awake() override { g_events.push_back(tag + ".Awake"); }
  void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
  void Start() override { g_events.push_back(tag + ".Start"); }
  void Update() override { g_events.push_back(tag + ".Update"); }
  void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
 protected:
  // The base set-up runs first; clearing comes last, so a test starts with an empty list whatever
  // ran before it.
  void SetUp() override {
    EngineFixture::SetUp();
    g_events.clear();
  }
};

}  // namespace

TEST_F(LifecycleTest, OrderOnActiveNodeThroughDestroy) {
  Node* n = Node::Create("A");
  n->AddComponent<Recorder>();
  // Awake and OnEnable have already run inside AddComponent, before any step. Start waits for the
  // first step, where it comes just ahead of Update.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_events.clear();
  world->Step(1.0 / 60);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  g_events.clear();
  world->Step(1.0 / 60);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
  g_events.clear();
  // Only marks the node: it still gets a full Update and LateUpdate in the next step, and
  // OnDisable and OnDestroy follow at the end of that step.
  Destroy(n);
  EXPECT_TRUE(g_events.empty()) << "Destroy waits for the end of the frame";
  world->Step(1.0 / 60);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilFirstActivation) {
  Node* parent = Node::Create("P");
  // The child's own flag is never touched. It counts as inactive through its parent, which is
  // enough to hold back Awake.
  parent->SetActive(false);
  Node* child = Node::Create("C", parent);
  child->AddComponent<Recorder>();
  world->Step(1.0 / 60);
  EXPECT_TRUE(g_events.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_events.clear();
  // No step lies between these calls, so OnDisable and OnEnable must come straight from SetActive.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"})) << "Awake runs once";
  EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoOnDestroy) {
  Node* n = Node::Create("N");
  n->SetActive(false);
  n->AddComponent<Recorder>();
  // OnDestroy is paired with Awake: a component that never woke has nothing to undo and goes
  // without any callback.
  DestroyImmediate(n);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(LifecycleTest, RefReadsNoneAfterDestroy) {
  Node* n = Node::Create("N");
  auto* r = n->AddComponent<Recorder>();
  Ref<Node> nodeRef(n);
  Ref<Recorder> compRef(r);
  Destroy(n);
  EXPECT_TRUE(nodeRef) << "alive until the end of the frame";
  world->Step(1.0 / 60);
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(compRef);
  // A new object in the freed slot does not revive the old handle.
  Node* again = Node::Create("N2");
  EXPECT_FALSE(nodeRef);
  EXPECT_EQ(Ref<Node>(again).Get(), again);
}

TEST_F(LifecycleTest, TimedDestroyWaitsGameTime) {
  Node* n = Node::Create("Timed");
  Ref<Node> ref(n);
  Destroy(n, 0.7f);
  int frames = 0;
  // The limit of 200 keeps the test from hanging if the node never dies. The expected count is 0.7
  // * 60 = 42, with one frame of slack for rounding in the summed time.
  while (ref && frames < 200) {
    world->Step(1.0 / 60);
    ++frames;
  }
  EXPECT_NEAR(frames, 42, 1);  // 0.7 s at 60 frames a second
  Node* held = Node::Create("Held");
  Ref<Node> heldRef(held);
  Destroy(held, 0.5f);
  Time::setTimeScale(0);
  // 120 steps are two seconds of real time, four times the requested delay, yet no game time
  // passes at scale 0.
  for (int i = 0; i < 120; ++i) world->Step(1.0 / 60);
  EXPECT_TRUE(heldRef) << "game-time destroy waits while time is stopped";
  Time::setTimeScale(1);
}

TEST_F(LifecycleTest, ReparentKeepsWorldOrLocalPlacement) {
  Node* a = Node::Create("A");
  a->SetLocalPosition({100, 50, 0});
  a->SetLocalScale({2, 2, 1});
  a->SetLocalRotation(90);
  Node* b = Node::Create("B");
  b->SetLocalPosition({10, 0, 0});

  // Keeping the world placement means the local values must cancel the parent's: scale 1 / 2 = 0.5
  // and rotation 0 - 90 = -90.
  b->SetParent(a, true);
  EXPECT_NEAR(b->Position().x, 10, 1e-3);
  EXPECT_NEAR(b->Position().y, 0, 1e-3);
  EXPECT_NEAR(b->LocalScale().x, 0.5f, 1e-4);
  EXPECT_NEAR(b->LocalRotation(), -90, 1e-3);

  Node* c = Node::Create("C");
  c->SetLocalPosition({10, 0, 0});
  c->SetParent(a, false);
  EXPECT_NEAR(c->LocalPosition().x, 10, 1e-4);
  // (10, 0) rotated 90 degrees, doubled, then offset by (100, 50).
  EXPECT_NEAR(c->Position().x, 100, 1e-3);
  EXPECT_NEAR(c->Position().y, 70, 1e-3);

  EXPECT_EQ(a->ChildCount(), 2);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  // b was attached first and so had index 0; moving it to the end shifts c down to 0.
  b->SetAsLastSibling();
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  EXPECT_EQ(a->GetChild(0), c);
}

TEST_F(LifecycleTest, AnchoredChildFollowsParentResize) {
  Node* parent = Node::Create("P");
  parent->SetSizeDelta({400, 200});
  Node* child = Node::Create("Corner", parent);
  // Both anchors sit on the parent's upper right corner. The parent is centred on the origin, so
  // at 400 x 200 that corner is (200, 100), and the offset of -10 gives (190, 90). At width 600
  // the corner's x is 300, giving 290.
  child->SetAnchors({1, 1}, {1, 1});
  child->SetAnchoredPosition({-10, -10});
  EXPECT_NEAR(child->Position().x, 190, 1e-4);
  EXPECT_NEAR(child->Position().y, 90, 1e-4);
  parent->SetSizeDelta({600, 200});
  EXPECT_NEAR(child->Position().x, 290, 1e-4) << "anchored to the right edge";
  Node* stretch = Node::Create("Fill", parent);
  stretch->SetAnchors({0, 0}, {1, 1});
  // With anchors spanning the whole parent, the size delta is added to the parent's size: 600 - 20
  // = 580 and 200 - 20 = 180.
  stretch->SetSizeDelta({-20, -20});
  EXPECT_EQ(stretch->Size(), Vec2(580, 180));
}

namespace {

// Reads, from its destructor, what handles to itself, its node and the root say by then.
class DestructorProbe : public Component {
 public:
  struct Seen {
    // All start as true, so a destructor that never ran would fail the test: every case expects at
    // least `self` to be false.
    bool self = true, node = true, root = true;
  };
  // Must point to a live Seen before the component dies, because the destructor writes through it.
  Seen* seen = nullptr;
  Ref<Component> self;
  Ref<Node> node, root;
  // The handles are members, so they are still intact while this body runs; what they report
  // depends only on the state of their targets.
  ~DestructorProbe() override { *seen = {static_cast<bool>(self), static_cast<bool>(node), static_cast<bool>(root)}; }
};

}  // namespace

TEST_F(LifecycleTest, RefReadsNoneFromTheStartOfItsObjectsDestructor) {
  struct Case {
    const char* name;
    // Each case destroys at a different level, and the handles to everything at or below that
    // level must already read false when the probe's destructor runs.
    std::function<void(World&, Node* root, Node* child, Component* probe)> destroy;
    DestructorProbe::Seen expected;
  } cases[] = {
      {"the component", [](World&, Node*, Node*, Component* p) { DestroyImmediate(p); }, {false, true, true}},
      {"its node", [](World&, Node*, Node* child, Component*) { DestroyImmediate(child); }, {false, false, true}},
      {"the root, at the end of the frame",
       [](World& w, Node* root, Node*, Component*) {
         Destroy(root);
         w.Step(1.0 / 60);
       },
       {false, false, false}},
      {"the whole world", [](World& w, Node*, Node*, Component*) { w.Clear(); }, {false, false, false}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* root = Node::Create("Root");
    Node* child = Node::Create("Child", root);
    auto* probe = child->AddComponent<DestructorProbe>();
    DestructorProbe::Seen seen;
    probe->seen = &seen;
    probe->self = probe;
    probe->node = child;
    probe->root = root;
    Ref<Node> rootRef(root);
    c.destroy(*world, root, child, probe);
    EXPECT_EQ(seen.self, c.expected.self);
    EXPECT_EQ(seen.node, c.expected.node);
    EXPECT_EQ(seen.root, c.expected.root);
    // The first two cases leave the root alive and it is removed here. In the others `root` is
    // already dangling, so the handle is asked instead of the pointer.
    if (rootRef) DestroyImmediate(root);
  }
}

// A service kept in a static may be made before the first object and so be destroyed after
// the object registry at exit; its handles must still read safely then. Run in a fresh process
// so that nothing else has touched the registry first (the sanitizer build catches the fault).
TEST(ObjectRegistryAtExit, AHandleHeldByAnEarlierStaticReadsSafelyAtExit) {
  // In this style the death test runs the test binary again for the child process instead of
  // carrying on from a fork, which gives the fresh process needed here.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct Holder {
          Ref<Object> handle;
          // Statics are destroyed in reverse order of construction, so `object`, made after
          // `holder`, is gone when this runs during std::exit. A handle still reading true would
          // abort, and the expected exit code 0 would not be seen.
          ~Holder() {
            if (handle) std::abort();  // its object is long gone
          }
        };
        static Holder holder;
        static struct Plain : Object {
        } object;
        holder.handle = &object;
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
