#include "game/ui/Transition.h"

#include "engine/core/ComponentRegistry.h"

POMELLE_REGISTER_COMPONENT(Transition)

void Transition::MoveIn(float /*time*/, std::function<void()> callBack) {
  if (callBack) callBack();
}

void Transition::MoveOut(std::function<void()> callBack) {
  if (callBack) callBack();
}
