/*
 * Keeps a scene tree in which each parent owns its children, and derives placement and active
 * state from the ancestors. Moves in the tree pass through DetachFromParent and then AttachChild,
 * which carries the world pointer, stale transforms and active state down the moved subtree. World
 * matrices are cached and recomputed on demand, parent first. Activation settles the subtree's
 * flags before it runs component hooks; since hooks may destroy objects, it walks lists of Refs
 * and checks each again before use.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // An ancestor's destruction has retired this subtree already.
  if (ObjectRegistry::Alive(Id())) Retire();
  // Children and components go first; their destructors may still ask for their parent.
  children_.clear();
  components_.clear();
}

// Each object is announced to the world while still registered, then unregistered: components
// first, then children, then the node itself. The destructors that follow find their ids dead and
// skip a second round.
void Node::Retire() {
  for (auto& c : components_) {
    if (world_) world_->NotifyDestroyed(*c);
    ObjectRegistry::Unregister(c->Id());
  }
  for (auto& child : children_) child->Retire();
  if (world_) world_->NotifyDestroyed(*this);
  ObjectRegistry::Unregister(Id());
}

Node* Node::Create(std::string name, Node* parent) {
  auto node = std::make_unique<Node>(std::move(name));
  Node* raw = node.get();
  if (parent) {
    parent->AttachChild(std::move(node), parent->ChildCount());
  } else if (World* world = World::Current()) {
    world->AddRoot(std::move(node));
  } else {
    Log::Error("Node::Create without a world: ", raw->name_);
    return nullptr;
  }
  return raw;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  LayoutChanged();
  // A root held by a world counts as having an active parent; a node outside any world stays
  // inactive whatever its own flag says.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (world_ != nullptr);
  UpdateActiveInHierarchy(parentActive);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
  // Flags for the whole subtree first, then the hooks, so a hook sees a consistent tree.
  std::vector<Ref<Node>> changed;
  std::function<void(Node*, bool)> walk = [&](Node* n, bool pa) {
    bool now = pa && n->activeSelf_;
    if (now == n->activeInHierarchy_) return;  // below an unchanged node nothing changes
    n->activeInHierarchy_ = now;
    changed.emplace_back(n);
    for (auto& c : n->children_) walk(c.get(), now);
  };
  walk(this, parentActive);
  for (auto& ref : changed) {
    Node* n = ref.Get();
    if (!n) continue;
    // The flag is read again here, since an earlier hook may have switched this node back.
    if (n->activeInHierarchy_)
      n->ActivateComponents();
    else
      n->DeactivateComponents();
  }
}

// Works on a snapshot because Awake or OnEnable may add components. Awake runs once per component;
// enabledCalled_ pairs each OnEnable with one OnDisable. Both flags are set before the call, so a
// hook that re-enters here does not run twice.
void Node::ActivateComponents() {
  std::vector<Ref<Component>> list;
  for (auto& c : components_) list.emplace_back(c.get());
  for (auto& ref : list) {
    Component* c = ref.Get();
    if (!c || c->destroying_ || !activeInHierarchy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Awake may have destroyed or disabled the component or deactivated the node, so all of it is
    // tested again.
    if (ref && c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

void Node::DeactivateComponents() {
  std::vector<Ref<Component>> list;
  for (auto& c : components_) list.emplace_back(c.get());
  for (auto& ref : list) {
    Component* c = ref.Get();
    if (!c) continue;
    // Routines stop even for a component whose OnEnable never ran.
    if (world_) world_->routines().StopAll(c);
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
}

void Node::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (auto& c : children_) c->SetLayerRecursively(layer);
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

void Node::AttachChild(std::unique_ptr<Node> child, int index) {
  LayoutChanged();
  child->parent_ = this;
  child->arranged_ = false;
  child->world_ = world_;
  // The whole subtree takes the new world, since it may come from another one or from none.
  std::function<void(Node*)> setWorld = [&](Node* n) {
    n->world_ = world_;
    for (auto& c : n->children_) setWorld(c.get());
  };
  setWorld(child.get());
  Node* raw = child.get();
  index = std::clamp(index, 0, ChildCount());
  children_.insert(children_.begin() + index, std::move(child));
  raw->MarkDirty();
  // Comes last, so that hooks find the child already in its place with its world set.
  raw->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Hands ownership to the caller. A child keeps its active flags while detached, so moving it
// between two active parents runs no hooks.
std::unique_ptr<Node> Node::DetachFromParent() {
  LayoutChanged();
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
  }
  if (world_) return world_->TakeRoot(this);
  return nullptr;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would leave the subtree owning itself, cut off from the tree.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("SetParent would make ", name_, " its own ancestor");
    return;
  }
  // A copy, taken before detaching: the cached matrix is recomputed under the new parent.
  Mat3 world = LocalToWorld();
  World* w = world_;
  std::unique_ptr<Node> self = DetachFromParent();
  if (!self) return;
  if (parent) {
    parent->AttachChild(std::move(self), parent->ChildCount());
  } else if (w) {
    w->AddRoot(std::move(self));
  }
  if (worldPositionStays) {
    // With a parent at x 10 and scale 2, a node at world x 30 and scale 1 gets local x 10 and
    // scale 0.5. SetLocalPosition then turns that into an anchored position, so the node must
    // already be attached.
    Mat3 local = parent ? parent->WorldToLocal() * world : world;
    SetLocalRotation(local.RotationDegrees());
    Vec2 s = local.LossyScale();
    SetLocalScale({s.x, s.y, scale_.z});
    SetLocalPosition({local.tx, local.ty, z_});
  }
  MarkDirty();
}

int Node::GetSiblingIndex() const {
  const auto* list = parent_ ? &parent_->children_ : (world_ ? &world_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

// The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C A D.
void Node::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (world_ ? &world_->roots_ : nullptr);
  if (!list) return;
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == index) return;
  LayoutChanged();
  auto self = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
  auto* list = parent_ ? &parent_->children_ : (world_ ? &world_->roots_ : nullptr);
  if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts are skipped, so "/a//b" equals "a/b" and an empty path gives this node. The first
// live child of a name is followed without backtracking: if a second "a" holds the "b", the result
// is null.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& c : current->children_) {
      if (c->name_ == part && !c->destroyPending_) {
        next = c.get();
        break;
      }
    }
    current = next;
  }
  return const_cast<Node*>(current);
}

Node* Node::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name && !c->destroyPending_) return c.get();
    if (Node* n = c->FindDeep(name)) return n;
  }
  return nullptr;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Strict: a node is not its own child, which is why SetParent tests that case separately.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Component* Node::AddComponent(std::unique_ptr<Component> component, const std::string& typeName) {
  Component* raw = component.get();
  raw->node_ = this;
  if (raw->typeName_.empty()) raw->typeName_ = typeName;
  components_.push_back(std::move(component));
  LayoutChanged();
  // On an inactive node the hooks wait for ActivateComponents.
  if (activeInHierarchy_) {
    Ref<Component> ref(raw);
    raw->awoken_ = true;
    raw->Awake();
    if (ref && raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

// Parent width 200, anchors 0.25 to 0.75 and delta 10 give 200 * 0.5 + 10 = 110. With equal
// anchors the delta alone is the size.
Vec2 Node::Size() const {
  if (!parent_) return sizeDelta_;
  Vec2 ps = parent_->Size();
  return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// Inverse of Size: in a span of 100, a width of 150 stores a delta of 50.
void Node::SetSize(Vec2 size) {
  Vec2 span{};
  if (parent_) {
    Vec2 ps = parent_->Size();
    span = {ps.x * (anchorMax_.x - anchorMin_.x), ps.y * (anchorMax_.y - anchorMin_.y)};
  }
  SetSizeDelta(size - span);
}

Rect Node::LocalRect() const {
  Vec2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The pivot also picks the point within the anchor span. In a parent 200 wide with a centred
// pivot, anchors 0.25 and 0.75 lie at -50 and 50; pivot 0 gives -50, pivot 0.5 gives 0.
Vec2 Node::AnchorReference() const {
  if (!parent_) return {};
  Rect pr = parent_->LocalRect();
  Vec2 aMin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  Vec2 aMax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  return {Lerp(aMin.x, aMax.x, pivot_.x), Lerp(aMin.y, aMax.y, pivot_.y)};
}

Vec3 Node::LocalPosition() const {
  Vec2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, z_};
}

void Node::SetLocalPosition(Vec3 p) {
  Vec2 anchored = p.xy() - AnchorReference();
  if (anchored == anchoredPosition_ && p.z == z_) return;
  // A change of z alone does not run the layout again.
  if (arranged_ && anchored != anchoredPosition_) LayoutChanged();
  anchoredPosition_ = anchored;
  z_ = p.z;
  MarkDirty();
}

const Mat3& Node::LocalToWorld() const {
  if (worldDirty_) {
    Vec3 lp = LocalPosition();
    Mat3 local = Mat3::TRS(lp.xy(), rotation_, {scale_.x, scale_.y});
    world_matrix_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_matrix_;
}

Vec3 Node::Position() const {
  const Mat3& m = LocalToWorld();
  float z = z_;
  for (const Node* n = parent_; n; n = n->parent_) z += n->z_;
  return {m.tx, m.ty, z};
}

// Depth is a plain sum along the ancestors, outside the matrix: with ancestors adding up to 3,
// world z 5 becomes local 2.
void Node::SetPosition(Vec3 world) {
  Vec2 local = parent_ ? parent_->InverseTransformPoint(world.xy()) : world.xy();
  float pz = 0;
  for (const Node* n = parent_; n; n = n->parent_) pz += n->z_;
  SetLocalPosition({local.x, local.y, world.z - pz});
}

float Node::Rotation() const { return LocalToWorld().RotationDegrees(); }

void Node::SetRotation(float worldDegrees) {
  float parentDegrees = parent_ ? parent_->Rotation() : 0;
  SetLocalRotation(worldDegrees - parentDegrees);
}

void Node::MarkDirty() {
  // A dirty node's subtree is dirty already: computing a child computes its parent first.
  if (worldDirty_) return;
  worldDirty_ = true;
  // Children go stale on a mere resize too, since their anchors read this rectangle.
  for (auto& c : children_) c->MarkDirty();
}

}  // namespace engine
