/*
 * Runs the game's frame and owns the node trees, from adding a root to destroying it. Step takes
 * one snapshot of the enabled components, calls them in separate passes and runs the systems,
 * routines, scene loads and queued destroys at set points between. Destroy only queues, and
 * RunDestroys hands what is due to DestroyImmediate, which picks the node or component path.
 * Callbacks may destroy other objects, so the lists gathered here hold Refs or ids that are
 * checked again before use. Scene loads, at once or later, meet in ActivateScene.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::setAllowSceneActivation(bool allow) {
  allow_ = allow;
  // A load that finished while held is swapped in here, not at the next frame; one still pending
  // is left to StepAsyncLoads.
  if (allow_ && done_ && !activated_ && world_) world_->ActivateScene(*this);
}

World::World() { current_ = this; }

World::~World() {
  // Goes first, while the modules still exist, because destroying components reports to them
  // through NotifyDestroyed.
  Clear();
  // A module may lean on one made before it: the later ones go first.
  modulesByKey_.clear();
  while (!modules_.empty()) modules_.pop_back();
  if (current_ == this) current_ = nullptr;
}

void World::NotifyDestroyed(const Object& object) {
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnDestroyed(object);
}

void World::RegisterScene(int index, std::string name, std::function<void()> build) {
  std::erase_if(scenes_, [&](const SceneEntry& e) { return e.index == index; });
  scenes_.push_back({index, std::move(name), std::move(build)});
}

const std::string& World::ActiveSceneName() const {
  static const std::string none;
  for (auto& s : scenes_) {
    if (s.index == activeScene_) return s.name;
  }
  return none;
}

void World::LoadScene(int index) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex_ = index;
  op->done_ = true;
  op->world_ = this;
  ActivateScene(*op);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex_ = index;
  op->frameStarted_ = clock_.frameCount();
  op->world_ = this;
  loads_.push_back(op);
  return op;
}

void World::ActivateScene(AsyncOperation& op) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.index == op.sceneIndex_; });
  // Set before the lookup result is checked: a load with an unknown index also counts as
  // activated, so it leaves the list instead of being tried again.
  op.activated_ = true;
  op.progress_ = 1;
  if (it == scenes_.end()) {
    Log::Error("no scene with build index ", op.sceneIndex_);
    return;
  }
  // Single mode: the new scene replaces every root that is not kept across loads.
  std::vector<Ref<Node>> old;
  // Collected first because destroying a root edits roots_, and its callbacks may take others on
  // the list with it.
  for (auto& r : roots_) {
    if (r->scene_ != 0) old.emplace_back(r.get());
  }
  for (auto& r : old) {
    if (r) DestroyNodeNow(r.Get());
  }
  activeScene_ = op.sceneIndex_;
  // Raised before the builder runs, so the new roots carry the new number. It starts at 1 and
  // grows, which leaves 0 free to mark kept roots.
  ++sceneSerial_;
  auto build = it->build;  // the builder may register scenes
  if (build) build();
}

void World::StepAsyncLoads() {
  for (auto& op : loads_) {
    // A load asked for when the frame count is 10 becomes done once the count reads 11 or more.
    if (!op->done_ && clock_.frameCount() > op->frameStarted_) {
      op->done_ = true;
      op->progress_ = 0.9f;
      if (op->allow_) ActivateScene(*op);
    }
  }
  // A held load stays listed as done at 0.9 until it is allowed; setAllowSceneActivation then
  // activates it and the next pass drops it.
  std::erase_if(loads_, [](auto& op) { return op->activated_; });
}

void World::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  Node* root = node->Root();
  if (root != node) Log::Warning("DontDestroyOnLoad works on roots; keeping ", root->Name(), " for ", node->Name());
  root->scene_ = 0;
}

void World::AddRoot(std::unique_ptr<Node> node) {
  Node* raw = node.get();
  raw->parent_ = nullptr;
  raw->scene_ = sceneSerial_;
  std::function<void(Node*)> setWorld = [&](Node* n) {
    n->world_ = this;
    for (auto& c : n->children_) setWorld(c.get());
  };
  setWorld(raw);
  roots_.push_back(std::move(node));
  raw->MarkDirty();
  raw->UpdateActiveInHierarchy(true);
}

std::unique_ptr<Node> World::TakeRoot(Node* node) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == node; });
  if (it == roots_.end()) return nullptr;
  auto self = std::move(*it);
  roots_.erase(it);
  return self;
}

void World::AddSystem(FramePhase phase, std::function<void()> step) { systems_.emplace_back(phase, std::move(step)); }

void World::RunPhase(FramePhase phase) {
  // The size is read again each time round, so a system added by a step for this same phase still
  // runs in this pass.
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].first != phase) continue;
    auto step = systems_[i].second;  // a step may add systems
    if (step) step();
  }
}

namespace {
void CollectEnabled(const Node* n, std::vector<Ref<Component>>& out) {
  if (!n->ActiveInHierarchy()) return;
  for (auto& c : n->Components()) {
    if (c->Enabled() && !c->Destroying()) out.emplace_back(c.get());
  }
  for (auto& c : n->Children()) CollectEnabled(c.get(), out);
}
}  // namespace

std::vector<Ref<Component>> World::CollectComponents() const {
  std::vector<Ref<Component>> out;
  out.reserve(lastComponentCount_);
  for (auto& r : roots_) CollectEnabled(r.get(), out);
  lastComponentCount_ = out.size();
  return out;
}

void World::Step(double seconds) {
  current_ = this;
  clock_.BeginFrame(seconds);
  RunPhase(FramePhase::Input);

  // One list serves Start, Update and LateUpdate: a component added during the frame waits for the
  // next one, and one destroyed meanwhile reads as null.
  auto components = CollectComponents();
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c && !c->started_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  // Begins after the whole Start pass, so an Update can count on the Start of the others that were
  // enabled then. One that was off during that pass still has started_ false and is skipped.
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
  }
  routines_.StepTimed();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animation);
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
  }
  RunPhase(FramePhase::Late);
  routines_.StepEndOfFrame();
  StepAsyncLoads();
  RunDestroys();
  RunPhase(FramePhase::BeforeDraw);
}

namespace {
// The world an object lives in, or null for one that is in none.
World* WorldOf(Object* object) {
  if (auto* n = dynamic_cast<Node*>(object)) return n->GetWorld();
  if (auto* c = dynamic_cast<Component*>(object)) return c->GetWorld();
  return nullptr;
}
}  // namespace

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (World* owner = WorldOf(object); owner && owner != this) return owner->Destroy(object, delay);
  // With the clock at 10 and a delay of 0.5 the entry falls due at 10.5; a negative delay counts
  // as 0.
  destroys_.push_back({object->Id(), object, clock_.time() + std::max(0.0f, delay)});
  if (delay <= 0) {
    if (auto* n = dynamic_cast<Node*>(object)) {
      n->destroyPending_ = true;
      Node::LayoutChanged();
    }
  }
}

void World::RunDestroys() {
  double now = clock_.time();
  std::vector<PendingDestroy> due;
  // Due entries leave the queue before any is destroyed, since OnDestroy may queue more; those
  // wait for the next frame. The small margin absorbs rounding in the times.
  std::erase_if(destroys_, [&](const PendingDestroy& d) {
    if (d.at > now + 1e-6) return false;
    due.push_back(d);
    return true;
  });
  for (auto& d : due) {
    // The id is checked before the pointer is used: the object may have gone with its parent or
    // been queued twice.
    if (ObjectRegistry::Alive(d.id)) DestroyImmediate(d.object);
  }
}

void World::DestroyImmediate(Object* object) {
  if (!object || !ObjectRegistry::Alive(object->Id())) return;
  if (World* owner = WorldOf(object); owner && owner != this) return owner->DestroyImmediate(object);
  if (auto* n = dynamic_cast<Node*>(object))
    DestroyNodeNow(n);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(c);
}

void World::DestroyNodeNow(Node* node) {
  Ref<Node> ref(node);
  node->destroyPending_ = true;
  Node::LayoutChanged();
  // OnDisable for the active part, then OnDestroy for everything that woke up.
  if (node->activeInHierarchy_) {
    node->activeSelf_ = false;
    node->UpdateActiveInHierarchy(false);
  }
  if (!ref) return;
  std::vector<Ref<Component>> all;
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->components_) all.emplace_back(c.get());
    for (auto& c : n->children_) walk(c.get());
  };
  walk(node);
  for (auto& cr : all) {
    Component* c = cr.Get();
    if (!c || c->destroying_) continue;
    c->destroying_ = true;
    routines_.StopAll(c);
    if (c->awoken_) c->OnDestroy();
  }
  if (!ref) return;
  // The subtree is freed only here, after the OnDestroy calls, so those can still reach siblings
  // and children.
  std::unique_ptr<Node> owned = node->DetachFromParent();
  owned.reset();
}

void World::DestroyComponentNow(Component* component) {
  Ref<Component> ref(component);
  if (component->destroying_) return;
  component->destroying_ = true;
  Node::LayoutChanged();
  routines_.StopAll(component);
  if (component->enabledCalled_) {
    component->enabledCalled_ = false;
    component->OnDisable();
  }
  if (component->awoken_) component->OnDestroy();
  if (!ref) return;
  NotifyDestroyed(*component);
  ObjectRegistry::Unregister(component->Id());  // dead before its destructors run
  Node* node = component->node_;
  auto& list = node->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
  if (it != list.end()) {
    auto owned = std::move(*it);
    list.erase(it);
  }
}

namespace {
template <typename F>
void ForEachLive(World& w, F&& f) {
  // Gathered before any call, so a callback can add or destroy nodes without upsetting the walk.
  std::vector<Ref<Component>> all;
  std::function<void(const Node*)> walk = [&](const Node* n) {
    if (!n->ActiveInHierarchy()) return;
    for (auto& c : n->Components()) {
      if (c->Enabled()) all.emplace_back(c.get());
    }
    for (auto& c : n->Children()) walk(c.get());
  };
  for (auto& r : w.Roots()) walk(r.get());
  for (auto& ref : all) {
    if (Component* c = ref.Get()) f(c);
  }
}
}  // namespace

void World::BroadcastFocus(bool hasFocus) {
  ForEachLive(*this, [&](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::BroadcastPause(bool paused) {
  ForEachLive(*this, [&](Component* c) { c->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
  ForEachLive(*this, [&](Component* c) { c->OnApplicationQuit(); });
}

void World::Clear() {
  while (!roots_.empty()) DestroyNodeNow(roots_.back().get());
  destroys_.clear();
  loads_.clear();
}

Node* World::FindNode(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    // For "A/B/C" the root must be named A and "B/C" goes to its Find; when that fails, another
    // root named A gets its turn.
    if (r->Name() != first || r->destroyPending_) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Node* n = r->Find(path.substr(slash + 1))) return n;
  }
  return nullptr;
}

void Destroy(Object* object, float delay) {
  // World::Destroy passes the object on to its own world, so the current one need not own it.
  if (World* w = World::Current()) w->Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
  if (World* w = World::Current()) w->DestroyImmediate(object);
}

void DontDestroyOnLoad(Node* node) {
  if (World* w = World::Current()) w->DontDestroyOnLoad(node);
}

}  // namespace engine
