#pragma once
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A canvas emitter: particles live in the node's local space (canvas units), are drawn at the
// node's place in the canvas order and stepped in the frame's animation phase. One setup serves
// rising hearts, sparkles, a drifting smell cloud and a win burst.
class ParticleSystem : public Graphic {
 public:
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float size = 10, rotation = 0, spin = 0;
  };

  std::shared_ptr<Sprite> sprite;  // none: solid squares
  float duration = 1;              // one cycle
  bool loop = true;
  bool playOnAwake = true;
  bool realtime = false;    // unscaled time, so it plays while the game is paused
  float rateOverTime = 10;  // particles a second
  std::vector<Burst> bursts;
  Vec2 lifetime{1, 1};  // min, max seconds
  Vec2 speed{100, 100};
  Vec2 startSize{20, 20};
  Vec2 startRotation{0, 0};          // degrees
  Vec2 angularVelocity{0, 0};        // degrees a second
  float direction = 90;              // degrees; 90 is up
  float spread = 0;                  // the whole cone, degrees
  float emitRadius = 0;              // particles start anywhere in this circle
  Vec2 gravity{};                    // canvas units a second squared
  float sizeStart = 1, sizeEnd = 1;  // multipliers over life
  Color colorStart = Color::White(), colorEnd = Color::White();
  int maxParticles = 500;

  ParticleSystem() { raycastTarget = false; }
  ~ParticleSystem() override;
  void Configure(TemplateReader& reader) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawContext& ctx) override;
  bool HitTest(const Mat3&, Vec2) const override { return false; }

  void Play();
  // Ends emission; the live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Playing or still showing particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  // One step of the simulation; the animation phase calls it with the frame's delta.
  void Simulate(float dt);

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;    // into the current cycle
  float toEmit_ = 0;  // fractional particles carried between frames
  size_t nextBurst_ = 0;
};

}  // namespace engine
