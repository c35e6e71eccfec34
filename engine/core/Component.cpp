/*
 * Connects a component to its node and world: switching it on or off runs the lifecycle hooks, and
 * its routines run on the world's scheduler with the component as owner. Without a node there is
 * no world, and the calls that need one do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
  // The scheduler knows routines by owner pointer, so none may outlast the component.
  if (World* world = GetWorld()) world->routines().StopAll(this);
}

World* Component::GetWorld() const { return node_ ? node_->GetWorld() : nullptr; }

const std::string& Component::Name() const {
  // Static so the returned reference stays valid when there is no node.
  static const std::string none;
  return node_ ? node_->Name() : none;
}

std::string Component::DebugName() const { return Name() + " (" + typeName_ + ")"; }

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy() && !destroying_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Node::LayoutChanged();
  if (!node_ || !node_->ActiveInHierarchy() || destroying_) return;
  if (enabled && !enabledCalled_) {
    if (!awoken_) {
      // A component disabled when its node was activated gets its Awake here, just before its
      // first OnEnable. The flag is set first so a nested call cannot run Awake twice.
      awoken_ = true;
      Awake();
    }
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Like a scene object's routines: none start on an inactive node.
  if (!node_ || !node_->ActiveInHierarchy() || !node_->GetWorld()) {
    Log::Warning("routine not started: ", DebugName(), " is on an inactive node");
    return {};
  }
  return node_->GetWorld()->routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (RoutineScheduler* scheduler = handle.Scheduler()) scheduler->Stop(handle);
}

void Component::StopAllRoutines() {
  if (World* world = GetWorld()) world->routines().StopAll(this);
}

}  // namespace engine
