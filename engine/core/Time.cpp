/*
 * Looks up the current world's clock on each call, with a default-constructed Clock answering
 * reads when there is no world.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const Clock& Time::Now() {
  static const Clock stopped;
  World* world = World::Current();
  return world ? world->clock() : stopped;
}

void Time::setTimeScale(float scale) {
  World* world = World::Current();
  if (!world) return Log::Warning("time scale set with no world");
  world->clock().setTimeScale(scale);
}

}  // namespace engine
