#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Component::~Component() { RoutineScheduler::Instance().StopAll(this); }

const std::string& Component::Name() const {
  static const std::string none;
  return node_ ? node_->Name() : none;
}

std::string Component::DebugName() const { return Name() + " (" + typeName_ + ")"; }

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy() && !destroying_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_ || !node_->ActiveInHierarchy() || destroying_) return;
  if (enabled && !enabledCalled_) {
    if (!awoken_) {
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
  if (!node_ || !node_->ActiveInHierarchy()) {
    Log::Warning("routine not started: ", DebugName(), " is on an inactive node");
    return {};
  }
  return RoutineScheduler::Instance().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

}  // namespace engine
