#pragma once
#include <memory>
#include <vector>

namespace engine {

class ParticleSystem;
class World;

// Steps every enabled emitter in the world's animation phase, registering itself with the
// current world when the first emitter is enabled.
class ParticleManager {
 public:
  static ParticleManager& Instance();
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  void Step(float delta, float unscaledDelta);
  size_t Count() const { return systems_.size(); }

 private:
  std::vector<ParticleSystem*> systems_;  // enabled ones; each removes itself on disable
  World* world_ = nullptr;
  std::weak_ptr<int> worldToken_;
};

}  // namespace engine
