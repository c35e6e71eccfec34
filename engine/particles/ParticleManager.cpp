/*
 * Keeps the list of enabled emitters and steps them through a system that Add hooks into the
 * current world, choosing scaled or unscaled time for each emitter.
 */
#include "engine/particles/ParticleManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleManager& ParticleManager::Instance() {
  static ParticleManager manager;
  return manager;
}

void ParticleManager::Add(ParticleSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
  World* w = World::Current();
  // The world's system holds the only lasting reference to the token, so the token expires with
  // that world. A new world that happens to get the same address is therefore still recognised as
  // new and hooked up.
  if (!w || (w == world_ && !worldToken_.expired())) return;
  auto token = std::make_shared<int>(0);
  worldToken_ = token;
  world_ = w;
  w->AddSystem(FramePhase::Animation, [token] { Instance().Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void ParticleManager::Remove(ParticleSystem* system) { std::erase(systems_, system); }

void ParticleManager::Step(float delta, float unscaledDelta) {
  // A copy: an emitter may be disabled by something its step sets off.
  auto systems = systems_;
  for (ParticleSystem* s : systems) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) continue;
    s->Simulate(s->realtime ? unscaledDelta : delta);
  }
}

}  // namespace engine
