/*
 * Simulates and draws one emitter's particles. Enabling lists it with ParticleManager, whose step
 * calls Simulate; that ages and moves the live particles first, then walks the emission cycle and
 * adds new ones through Emit. Play resets the cycle and Stop ends emission, but the particles
 * already out keep moving until their lifetimes end. Draw only reads the particles and turns each
 * into a rotated quad, with size and colour taken from its age.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleManager.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"
#include "engine/tween/Motion.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float kDegrees = 3.14159265f / 180.0f;
// The two ends may come in either order. Equal ends return directly and use up no random number.
float Pick(Vec2 range) {
  return range.x == range.y ? range.x : Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}
}  // namespace

// OnDisable normally unlists it; this covers a destruction that skipped it.
ParticleSystem::~ParticleSystem() { ParticleManager::Instance().Remove(this); }

void ParticleSystem::Configure(TemplateReader& reader) {
  Graphic::Configure(reader);
  reader.Read("sprite", sprite);
  reader.Read("duration", duration);
  reader.Read("loop", loop);
  reader.Read("playOnAwake", playOnAwake);
  reader.Read("realtime", realtime);
  reader.Read("rateOverTime", rateOverTime);
  std::vector<Vec2> burstList;  // (time, count) pairs
  reader.Read("bursts", burstList);
  // An empty list leaves the bursts that were set before.
  if (!burstList.empty()) {
    bursts.clear();
    for (Vec2 b : burstList) bursts.push_back({b.x, static_cast<int>(b.y)});
  }
  reader.Read("lifetime", lifetime);
  reader.Read("speed", speed);
  reader.Read("startSize", startSize);
  reader.Read("startRotation", startRotation);
  reader.Read("angularVelocity", angularVelocity);
  reader.Read("direction", direction);
  reader.Read("spread", spread);
  reader.Read("emitRadius", emitRadius);
  reader.Read("gravity", gravity);
  reader.Read("sizeStart", sizeStart);
  reader.Read("sizeEnd", sizeEnd);
  reader.Read("colorStart", colorStart);
  reader.Read("colorEnd", colorEnd);
  reader.Read("maxParticles", maxParticles);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { ParticleManager::Instance().Add(this); }

void ParticleSystem::OnDisable() { ParticleManager::Instance().Remove(this); }

// Calling this on a playing emitter does not restart it. The sort matters because nextBurst_ is a
// plain cursor: a burst placed after a later one would be held back until that one fired.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  toEmit_ = 0;
  nextBurst_ = 0;
  std::stable_sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // The cone is centred on the direction: 90 with a spread of 40 gives angles from 70 to 110
    // degrees.
    float angle = (direction + (Random::Value() - 0.5f) * spread) * kDegrees;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * Pick(speed);
    if (emitRadius > 0) {
      // The square root spreads particles evenly over the circle's area; a plain random radius
      // would crowd them at the centre. A draw of 0.25 lands at half the radius.
      float a = Random::Value() * 360 * kDegrees, r = emitRadius * std::sqrt(Random::Value());
      p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    // Kept above zero because Draw divides the age by it.
    p.lifetime = std::max(0.01f, Pick(lifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.spin = Pick(angularVelocity);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float cycle = std::max(0.01f, duration);
  float remaining = dt;
  // Walk the cycle so bursts fire once per loop even when a frame crosses the loop's end.
  while (remaining > 0 && playing_) {
    // A step stops at the end of the cycle. With a cycle of 1, time_ at 0.95 and 0.1 to go, it
    // takes 0.05, wraps, then takes the other 0.05.
    float step = std::min(remaining, cycle - time_);
    // At a thinned rate of 10 and steps of 0.016 each frame adds 0.16; the seventh reaches 1.12,
    // emits one particle and carries 0.12 on.
    toEmit_ += Motion::ThinnedRate(rateOverTime) * step;
    int whole = static_cast<int>(toEmit_);
    toEmit_ -= whole;
    Emit(whole);
    time_ += step;
    remaining -= step;
    // A burst timed past the end of the cycle is not reached, since the cursor goes back to the
    // start on each loop.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_ + 1e-6f)
      Emit(Motion::Thinned(bursts[nextBurst_++].count));
    if (time_ >= cycle - 1e-6f) {
      if (!loop) {
        playing_ = false;
        break;
      }
      time_ = 0;
      nextBurst_ = 0;
    }
  }
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    texture = sprite->GetTexture(ctx.renderer);
    // A sprite whose texture is unavailable draws nothing, unlike no sprite at all, which draws
    // solid squares.
    if (!texture) return;
    ctx.list.Keep(sprite);  // a sprite swapped before the list is drawn stays alive until then
    uv = sprite->Uv();
  }
  Mat3 m = ctx.worldToScreen * node().LocalToWorld();
  Color base = DrawColor(ctx);
  for (const auto& p : particles_) {
    float life = Clamp01(p.age / p.lifetime);
    Color c = base * Color::Lerp(colorStart, colorEnd, life);
    if (c.a <= 0) continue;
    float half = p.size * Lerp(sizeStart, sizeEnd, life) / 2;
    float r = p.rotation * kDegrees, cs = std::cos(r) * half, sn = std::sin(r) * half;
    // Corners tl, tr, br, bl around the particle, turned by its rotation (local space is y up).
    Vec2 local[4] = {{-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}, {-cs + sn, -sn - cs}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = m.Apply(p.position + local[i]);
    ctx.list.AddQuad(texture, corners, uv, c);
  }
}

}  // namespace engine
