#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace engine {

class World;

// A scene object: name, active flag, layer, parent and ordered children, a rectangle transform
// and components. A node owns its children and components.
//
// The rectangle transform works in the parent's rectangle: the anchors pick a point or a span of
// the parent's rectangle, the anchored position offsets the pivot from the anchor point, and the
// size adds to the anchor span. The local position is derived from these, so a resized parent
// keeps anchored children in place.
class Node : public Object {
 public:
  explicit Node(std::string name);
  ~Node() override;

  // Creates a node under `parent`, or a root of the current world's active scene.
  static Node* Create(std::string name, Node* parent = nullptr);
  // The world whose tree holds this node, or null.
  World* GetWorld() const { return world_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Activation.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);

  // Hierarchy.
  Node* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const;
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  // Re-parents, keeping the world placement (true) or the local values (false).
  void SetParent(Node* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Path of child names separated by '/', relative to this node.
  Node* Find(std::string_view path) const;
  Node* FindDeep(std::string_view name) const;  // first descendant with this name, depth first
  std::string Path() const;                     // from the root, names separated by '/'
  bool IsChildOf(const Node* ancestor) const;
  Node* Root();

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  Component* AddComponent(std::unique_ptr<Component> component, const std::string& typeName);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Rectangle transform, in the parent's space (canvas units on a canvas).
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) {
    if (anchorMin_ != v) SetAnchors(v, anchorMax_);
  }
  void SetAnchorMax(Vec2 v) {
    if (anchorMax_ != v) SetAnchors(anchorMin_, v);
  }
  void SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    LayoutChanged();
    MarkDirty();
  }
  void SetPivot(Vec2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    LayoutChanged();
    MarkDirty();
  }
  void SetAnchoredPosition(Vec2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    if (arranged_) LayoutChanged();
    MarkDirty();
  }
  void SetSizeDelta(Vec2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    LayoutChanged();
    MarkDirty();
  }
  // The rectangle's size: anchor span of the parent plus size delta.
  Vec2 Size() const;
  void SetSize(Vec2 size);
  // The rectangle in local space around the pivot.
  Rect LocalRect() const;

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return rotation_; }  // degrees about z
  void SetLocalRotation(float degrees) {
    rotation_ = degrees;
    MarkDirty();
  }
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 s) {
    scale_ = s;
    MarkDirty();
  }

  // World placement (world units when under a canvas scaled into world space).
  const Mat3& LocalToWorld() const;
  Mat3 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const { return LocalToWorld().LossyScale(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  // Marks the world transform of this subtree stale.
  void MarkDirty();

  // Counts changes that can move a layout: sizes, anchors, pivots, activation, the tree's shape,
  // components coming, going or switching, and whatever a layout input reports. Canvases rebuild
  // their layouts only when it moved since they last did.
  static uint64_t LayoutRevision() { return layoutRevision_; }
  static void LayoutChanged() { ++layoutRevision_; }
  // A layout group places this node: moving it by hand must run the layout again, which puts it
  // back. Cleared when the node changes parent.
  void SetArranged() { arranged_ = true; }
  bool DestroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Component;
  Vec2 AnchorReference() const;  // where the anchors put the pivot, in the parent's local space
  void UpdateActiveInHierarchy(bool parentActive);
  void AttachChild(std::unique_ptr<Node> child, int index);
  std::unique_ptr<Node> DetachFromParent();
  void ActivateComponents();
  void DeactivateComponents();
  // Tells the world's modules of this subtree's end and marks every object in it dead.
  void Retire();
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  int layer_ = 0;
  int scene_ = 0;  // roots only: the scene that owns them (0 keeps across loads)
  Node* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{}, sizeDelta_{100, 100};
  float z_ = 0;
  float rotation_ = 0;
  Vec3 scale_{1, 1, 1};
  mutable Mat3 world_matrix_;
  mutable bool worldDirty_ = true;
  bool arranged_ = false;
  static inline uint64_t layoutRevision_ = 0;
};

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AddComponent(std::move(component), TypeNameOf<T>());
  return raw;
}

template <typename T>
T* Node::GetComponent() const {
  for (auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_) {
    if (c->destroying_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (auto& child : children_) child->CollectInChildren(out, includeInactive);
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_) {
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (auto* t = n->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine
