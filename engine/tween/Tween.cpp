/*
 * Builds tweeners and hands them to a world's manager, giving the caller only a handle with the
 * id. Property tweens turn a getter and a setter into two closures: begin reads the start value
 * and fixes the end, then apply writes the mix for each eased progress. Values, delayed calls and
 * sequences have no target and fill in the tweener themselves. Ownership passes to the manager in
 * Start, so ids are read before it and later changes look the tweener up by id.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  // Unclamped: back eases may overshoot a colour channel for a moment.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
engine::Color Add(engine::Color a, engine::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Hands a new tween to the manager of its target's world. With no world at all it has nothing
// to run it and goes at once, so its handle reads as finished.
void Start(const Object* target, std::unique_ptr<Tweener> t) {
  TweenManager* manager = TweenManager::For(target);
  if (!manager) return Log::Warning("a tween was made with no world to run it");
  manager->Add(std::move(t));
}

// A tween of one property: reads the start value when it begins, writes through `set`. The
// target is checked before every write (by the tweener), so `get` and `set` may use it freely.
template <typename V, typename Get, typename Set>
TweenHandle Property(Object* target, Get get, Set set, V to, float duration,
                     std::function<V(V from, V to)> adjustEnd = nullptr) {
  auto t = std::make_unique<Tweener>();
  t->duration = std::max(0.0f, duration);
  if (target) {
    t->hasTarget = true;
    t->target = target->Id();
  }
  struct Span {
    V from{}, to{}, end{};
  };
  // Shared by both closures and kept alive by them. begin must run before apply, which would
  // otherwise mix value-initialised ends.
  auto span = std::make_shared<Span>();
  span->to = to;
  t->begin = [span, get, adjustEnd](bool relative) {
    span->from = get();
    // With a start of 10 and a `to` of 5, a relative tween ends at 15 and an absolute one at 5.
    // The adjustment comes afterwards, so it sees the final target in both cases.
    span->end = relative ? Add(span->from, span->to) : span->to;
    if (adjustEnd) span->end = adjustEnd(span->from, span->end);
  };
  // Progress may leave 0..1 with the back eases, and Mix then extrapolates: 0 to 100 at 1.1 writes
  // 110.
  t->apply = [span, set](float e) { set(Mix(span->from, span->end, e)); };
  TweenId id = t->id;
  // The closures captured the null pointer and must not run, so the flags are set before the
  // manager receives the tween.
  if (!target) {
    // A target was asked for and is missing: the tween has nothing to move.
    t->removed = t->silenced = true;
  }
  Start(target, std::move(t));
  return TweenHandle(id);
}

// The result is not wrapped into 0..360, so that a plain mix turns the right way: 350 to 10 gives
// d = -340, then 20, and ends at 370. Whole turns vanish: 0 to 720 does not move.
float ShortestEnd(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

}  // namespace

TweenHandle Tween::Move(Node* n, Vec3 to, float d) {
  return Property<Vec3>(
      n, [n] { return n->Position(); }, [n](Vec3 v) { n->SetPosition(v); }, to, d);
}

TweenHandle Tween::MoveX(Node* n, float to, float d) {
  return Property<float>(
      n, [n] { return n->Position().x; },
      [n](float x) {
        // The position is read again at each step, so changes made to the other axes meanwhile
        // survive, such as those of a MoveY running beside this one.
        Vec3 p = n->Position();
        p.x = x;
        n->SetPosition(p);
      },
      to, d);
}

TweenHandle Tween::MoveY(Node* n, float to, float d) {
  return Property<float>(
      n, [n] { return n->Position().y; },
      [n](float y) {
        Vec3 p = n->Position();
        p.y = y;
        n->SetPosition(p);
      },
      to, d);
}

TweenHandle Tween::LocalMove(Node* n, Vec3 to, float d) {
  return Property<Vec3>(
      n, [n] { return n->LocalPosition(); }, [n](Vec3 v) { n->SetLocalPosition(v); }, to, d);
}

TweenHandle Tween::LocalMoveX(Node* n, float to, float d) {
  return Property<float>(
      n, [n] { return n->LocalPosition().x; },
      [n](float x) {
        Vec3 p = n->LocalPosition();
        p.x = x;
        n->SetLocalPosition(p);
      },
      to, d);
}

TweenHandle Tween::LocalMoveY(Node* n, float to, float d) {
  return Property<float>(
      n, [n] { return n->LocalPosition().y; },
      [n](float y) {
        Vec3 p = n->LocalPosition();
        p.y = y;
        n->SetLocalPosition(p);
      },
      to, d);
}

TweenHandle Tween::AnchorPos(Node* n, Vec2 to, float d) {
  return Property<Vec2>(
      n, [n] { return n->AnchoredPosition(); }, [n](Vec2 v) { n->SetAnchoredPosition(v); }, to, d);
}

TweenHandle Tween::AnchorPosX(Node* n, float to, float d) {
  return Property<float>(
      n, [n] { return n->AnchoredPosition().x; },
      [n](float x) {
        // Writes back the current y for the same reason as in MoveX: another tween may be moving
        // it.
        n->SetAnchoredPosition({x, n->AnchoredPosition().y});
      },
      to, d);
}

TweenHandle Tween::AnchorPosY(Node* n, float to, float d) {
  return Property<float>(
      n, [n] { return n->AnchoredPosition().y; },
      [n](float y) {
        n->SetAnchoredPosition({n->AnchoredPosition().x, y});
      },
      to, d);
}

// One property tween drives the distance share from 0 to 1, and its setter turns that share into a
// point on the polyline. Measuring by length rather than by point index keeps the speed even
// across long and short segments.
TweenHandle Tween::LocalPath(Node* n, std::vector<Vec3> points, float d) {
  struct Path {
    std::vector<Vec3> given, points;
    std::vector<float> lengths;  // cumulative, from the start
  };
  // Held by both the setter and the wrapped begin. `given` stays as the caller passed it, so each
  // begin can lay `points` afresh from where the node is then.
  auto path = std::make_shared<Path>();
  path->given = std::move(points);
  // Drives a 0..1 value; the path itself is laid when the tween begins.
  TweenHandle h = Property<float>(
      n, [] { return 0.0f; },
      [n, path](float e) {
        auto& p = path->points;
        if (p.empty()) return;
        float total = path->lengths.back();
        float want = e * total;
        // Finds the first segment whose end reaches `want`, stopping at the last. With lengths {0,
        // 3, 7} and e = 0.5, want is 3.5, so i = 2 and f = 0.5 / 4 = 0.125.
        size_t i = 1;
        while (i + 1 < p.size() && path->lengths[i] < want) ++i;
        // Must come before lengths[i] is read: with the start as the only point, index 1 does not
        // exist.
        if (p.size() == 1 || total <= 0) return n->SetLocalPosition(p.back());
        float segStart = path->lengths[i - 1], seg = path->lengths[i] - segStart;
        // Repeated points make a segment of zero length, which would divide by zero.
        float f = seg > 0 ? (want - segStart) / seg : 1;
        n->SetLocalPosition(Mix(p[i - 1], p[i], f));
      },
      1.0f, d);
  // The manager owns the tweener by now, so it is found by id; with no world to take it, there is
  // none to change.
  if (Tweener* t = Tweener::Find(h.Id())) {
    // Copied before being replaced, so the wrapper calls the original begin and not itself.
    auto begin = t->begin;
    t->begin = [n, path, begin](bool relative) {
      begin(false);  // the 0..1 driver never moves relative
      Vec3 start = n->LocalPosition();
      path->points = {start};
      // Relative points are offsets from the start, not from each other: start 10 with offsets 1
      // and 2 gives 11 and 12.
      for (Vec3 q : path->given) path->points.push_back(relative ? start + q : q);
      // lengths[i] is the distance travelled on reaching points[i], so both vectors must keep the
      // same size.
      path->lengths = {0};
      for (size_t i = 1; i < path->points.size(); ++i) {
        Vec3 a = path->points[i - 1], b = path->points[i];
        float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        path->lengths.push_back(path->lengths.back() + len);
      }
    };
  }
  return h;
}

TweenHandle Tween::Scale(Node* n, Vec3 to, float d) {
  return Property<Vec3>(
      n, [n] { return n->LocalScale(); }, [n](Vec3 v) { n->SetLocalScale(v); }, to, d);
}

TweenHandle Tween::Scale(Node* n, float to, float d) { return Scale(n, Vec3{to, to, to}, d); }

TweenHandle Tween::Rotate(Node* n, float to, float d, RotateMode mode) {
  std::function<float(float, float)> adjust;
  // In the other mode `adjust` stays empty and the end is used as given, so whole turns are kept.
  if (mode == RotateMode::Fast) adjust = ShortestEnd;
  return Property<float>(
      n, [n] { return n->Rotation(); }, [n](float r) { n->SetRotation(r); }, to, d, adjust);
}

TweenHandle Tween::LocalRotate(Node* n, float to, float d, RotateMode mode) {
  std::function<float(float, float)> adjust;
  if (mode == RotateMode::Fast) adjust = ShortestEnd;
  return Property<float>(
      n, [n] { return n->LocalRotation(); }, [n](float r) { n->SetLocalRotation(r); }, to, d, adjust);
}

TweenHandle Tween::Size(Node* n, Vec2 to, float d) {
  return Property<Vec2>(
      n, [n] { return n->SizeDelta(); }, [n](Vec2 v) { n->SetSizeDelta(v); }, to, d);
}

TweenHandle Tween::Fade(Graphic* g, float to, float d) {
  return Property<float>(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, d);
}

TweenHandle Tween::Fade(CanvasGroup* g, float to, float d) {
  return Property<float>(
      g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, d);
}

TweenHandle Tween::Color(Graphic* g, engine::Color to, float d) {
  // Writes alpha along with the colour channels, so a Fade running on the same graphic competes
  // with it.
  return Property<engine::Color>(
      g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, d);
}

TweenHandle Tween::FillAmount(Image* i, float to, float d) {
  // Clamped on writing because a back ease can carry the mix past either end.
  return Property<float>(
      i, [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = Clamp01(f); }, to, d);
}

// Both ends are fixed at the call, so no begin closure is set and nothing is read when the tween
// starts.
TweenHandle Tween::Value(float from, float to, float d, std::function<void(float)> onValue) {
  auto t = std::make_unique<Tweener>();
  t->duration = std::max(0.0f, d);
  t->apply = [from, to, onValue](float e) {
    if (onValue) onValue(Mix(from, to, e));
  };
  TweenId id = t->id;
  Start(nullptr, std::move(t));
  return TweenHandle(id);
}

// The wait lies wholly in the delay, and the callback runs as the tween's completion.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback) {
  auto t = std::make_unique<Tweener>();
  t->delay = std::max(0.0f, seconds);
  t->ease = Ease::Linear;
  t->onComplete = std::move(callback);
  TweenId id = t->id;
  Start(nullptr, std::move(t));
  return TweenHandle(id);
}

// Starts out empty; items are added later through the returned handle. The default OutQuad would
// warp the group's clock: halfway through, it gives 0.75, so a 2 second group would already stand
// at 1.5.
Sequence Tween::NewSequence() {
  auto t = std::make_unique<Tweener>();
  t->isSequence = true;
  t->ease = Ease::Linear;  // a group keeps its items' own timing unless told otherwise
  TweenId id = t->id;
  Start(nullptr, std::move(t));
  return Sequence(id);
}

// Null is answered here because Existing(nullptr) means the current world, as KillAll uses it, and
// not a missing target.
int Tween::Kill(Object* target, bool complete) {
  TweenManager* manager = target ? TweenManager::Existing(target) : nullptr;
  return manager ? manager->KillTarget(target->Id(), complete) : 0;
}

bool Tween::IsTweening(Object* target) {
  TweenManager* manager = target ? TweenManager::Existing(target) : nullptr;
  return manager && manager->HasTweens(target->Id());
}

void Tween::KillAll() {
  if (TweenManager* manager = TweenManager::Existing(nullptr)) manager->Clear();
}

// Without a current world there is nothing to count, so the answer is 0.
int Tween::Count() {
  TweenManager* manager = TweenManager::Existing(nullptr);
  return manager ? static_cast<int>(manager->Count()) : 0;
}

}  // namespace engine
