#pragma once
#include "engine/core/World.h"

// The manager of type T when the scene has one, else none. The dress-up pieces run inside a
// whole game and on test stages without the ads or audio managers; Instance() would make an
// empty manager there, which is worse than doing without.
template <typename T>
T* FindManager() {
  if (T::Exists()) return T::Instance();
  engine::World* world = engine::World::Current();
  if (!world || !world->FindObjectOfType<T>()) return nullptr;
  return T::Instance();
}
