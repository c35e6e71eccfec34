#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class TemplateReader;
class World;

// Behaviour attached to a node. Hooks follow the node's lifecycle: Awake on first activation,
// OnEnable at every activation, Start once before the first Update, OnDisable, OnDestroy.
class Component : public Object {
 public:
  ~Component() override;

  Node* GetNode() const { return node_; }
  Node& node() const { return *node_; }
  World* GetWorld() const;
  const std::string& Name() const;
  std::string DebugName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Reads this component's properties and field bindings from a template, before Awake.
  virtual void Configure(TemplateReader& /*reader*/) {}

  // Type name used by templates and in log lines; set by the component registry or AddComponent.
  const std::string& TypeName() const { return typeName_; }
  bool Destroying() const { return destroying_; }

 private:
  friend class Node;
  friend class World;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroying_ = false;
  std::string typeName_;
};

}  // namespace engine
