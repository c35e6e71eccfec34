/*
 * Puts a skeletal figure on the canvas: it steps the animation, draws the slots and tests hits
 * against them. Enabled figures stand in one static list, and a system registered with the current
 * world walks that list each animation phase and calls Step. Step updates the animation state,
 * applies it to the skeleton and then renews the world transforms, which Draw and HitTest read.
 * Both of those build their quads through SlotQuad, so a hit is tested against the same shape that
 * is drawn.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(SkeletonGraphic)

namespace {

std::vector<SkeletonGraphic*>& Active() {
  static std::vector<SkeletonGraphic*> active;
  return active;
}

struct Stepping {
  World* world = nullptr;
  std::weak_ptr<int> token;  // expires with the world's system list
};

Stepping& CurrentStepping() {
  static Stepping s;
  return s;
}

// The slot's quad in screen pixels.
void SlotQuad(const Mat3& toScreen, const Bone& bone, const RegionAttachment& att, Vec2 out[4]) {
  // The rightmost matrix applies first: corners go from bone space to skeleton space and then to
  // the screen.
  Mat3 m = toScreen * bone.world;
  const Vec2* c = att.Corners();
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(c[i]);
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool InsideQuad(const Vec2 q[4], Vec2 p) {
  bool anyPos = false, anyNeg = false;
  for (int i = 0; i < 4; ++i) {
    // The sign tells on which side of the edge p lies. For the square (0,0), (1,0), (1,1), (0,1),
    // the point (0.5, 0.5) gives 0.5 on all four edges and is inside, while (2, 0.5) gives 0.5 on
    // the first and -1 on the second, so it is outside. A point on an edge gives 0, which sets
    // neither flag and counts as inside.
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyPos |= c > 0;
    anyNeg |= c < 0;
  }
  // Mirrored bones flip the winding, so either sign counts; a quad scaled to a line has no inside.
  float area = Cross(q[2] - q[0], q[3] - q[1]);
  return std::fabs(area) > 1e-6f && !(anyPos && anyNeg);
}

}  // namespace

SkeletonGraphic::~SkeletonGraphic() { std::erase(Active(), this); }

void SkeletonGraphic::Configure(TemplateReader& reader) {
  Graphic::Configure(reader);
  std::string path, skin, animation;
  bool loop = true;
  float timeScale = 1;
  reader.Read("skeleton", path);
  reader.Read("skin", skin);
  reader.Read("animation", animation);
  reader.Read("loop", loop);
  reader.Read("timeScale", timeScale);
  if (!path.empty()) Load(path);
  // A failed Load keeps an earlier figure, so this tests for a figure of any origin, not for the
  // success of the call above.
  if (!skeleton_) {
    if (!skin.empty() || !animation.empty())
      reader.Warn("skeleton", "gives no skeleton to show a skin or animation on");
    return;
  }
  if (!skin.empty()) skeleton_->SetSkin(skin);
  if (!animation.empty()) state_->SetAnimation(0, animation, loop);
  state_->timeScale = timeScale;
  // Poses the figure now, so it can be drawn with the skin and animation just set before the next
  // animation phase.
  Step(0);
}

bool SkeletonGraphic::Load(const std::string& resourcePath) {
  auto data = SkeletonData::Load(resourcePath);
  if (!data) {
    Log::Warning(DebugName(), ": cannot load skeleton \"", resourcePath, "\"");
    return false;
  }
  SetData(std::move(data));
  return true;
}

void SkeletonGraphic::SetData(std::shared_ptr<const SkeletonData> data) {
  if (!data) {
    skeleton_.reset();
    state_.reset();
    return;
  }
  // The skeleton takes a copy of the pointer and the state then takes the pointer itself, so the
  // move has to come second.
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(std::move(data));
}

const SkeletonData* SkeletonGraphic::data() const { return skeleton_ ? &skeleton_->Data() : nullptr; }

void SkeletonGraphic::OnEnable() {
  // A figure listed twice would be stepped twice per frame and run at double speed.
  if (std::find(Active().begin(), Active().end(), this) == Active().end()) Active().push_back(this);
  EnsureStepping();
}

void SkeletonGraphic::OnDisable() { std::erase(Active(), this); }

void SkeletonGraphic::EnsureStepping() {
  World* w = World::Current();
  Stepping& s = CurrentStepping();
  // The address alone cannot tell worlds apart, since a new world may be allocated where an old
  // one was. The token is owned by the system's lambda, so once that is destroyed the weak pointer
  // expires and the system is registered again.
  if (!w || (w == s.world && !s.token.expired())) return;
  auto token = std::make_shared<int>(0);
  s.world = w;
  s.token = token;
  w->AddSystem(FramePhase::Animation, [token] { StepAll(Time::deltaTime()); });
}

void SkeletonGraphic::StepAll(float dt) {
  // A listener may disable or destroy figures (this one included) while we walk.
  static std::vector<Ref<SkeletonGraphic>> walk;
  walk.assign(Active().begin(), Active().end());
  for (auto& ref : walk) {
    if (SkeletonGraphic* g = ref.Get(); g && g->IsActiveAndEnabled()) g->Step(dt);
  }
  walk.clear();
}

void SkeletonGraphic::Step(float dt) {
  if (!state_) return;
  Ref<SkeletonGraphic> self(this);
  state_->Update(dt);  // listeners run here
  // A listener may have destroyed this component or cleared its data. The skeleton and the state
  // are set and reset together, so testing the state covers both.
  if (!self || !state_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Draw(DrawContext& ctx) {
  if (!skeleton_) return;
  Mat3 toScreen = ctx.worldToScreen * node().LocalToWorld();
  const auto& bones = skeleton_->Bones();
  for (const Slot& slot : skeleton_->Slots()) {
    if (!slot.attachment) continue;
    Color tint = color * slot.color;
    tint.a *= ctx.alpha;
    if (tint.a <= 0) continue;
    Sprite* sprite = slot.attachment->GetSprite();
    const Texture* texture = sprite ? sprite->GetTexture(ctx.renderer) : nullptr;
    if (!texture) continue;
    Vec2 quad[4];
    SlotQuad(toScreen, bones[slot.bone], *slot.attachment, quad);
    ctx.list.AddQuad(texture, quad, sprite->Uv(), tint);
  }
}

bool SkeletonGraphic::HitTest(const Mat3& worldToScreen, Vec2 screenYDown) const {
  if (!skeleton_) return false;
  Mat3 toScreen = worldToScreen * node().LocalToWorld();
  const auto& bones = skeleton_->Bones();
  for (const Slot& slot : skeleton_->Slots()) {
    // Slots that are fully transparent or have no picture take no hits, so a click passes through
    // them.
    if (!slot.attachment || color.a * slot.color.a <= 0 || !slot.attachment->GetSprite()) continue;
    Vec2 quad[4];
    SlotQuad(toScreen, bones[slot.bone], *slot.attachment, quad);
    if (InsideQuad(quad, screenYDown)) return true;
  }
  return false;
}

}  // namespace engine
