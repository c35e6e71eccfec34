/*
 * Samples an animation's timelines at a given time and writes the result into a skeleton's bones
 * and slots. Each value is computed from the setup pose rather than from the skeleton's current
 * state, so applying the same time twice gives the same pose. ResetKeyed undoes this for the bones
 * and slots the timelines touch. Keys must be sorted by time, and bone and slot indices must be
 * valid for the skeleton's data, as neither is checked here.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

// Index of the last key at or before `time`, or -1 before the first key.
template <typename Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // With keys at 0, 1 and 2, time 1 gives index 1. Of several keys at the same time the last one
  // wins, and an empty list gives -1.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Fraction between key i and i + 1 after the key's curve.
template <typename Key>
float Blend(const std::vector<Key>& keys, int i, float time) {
  // Needs a key after i, which callers check first. Two keys at the same time give fraction 1
  // instead of a division by zero.
  const Key& k = keys[i];
  float span = keys[i + 1].time - k.time;
  float t = span > 0 ? Clamp01((time - k.time) / span) : 1;
  return k.curve.Apply(t);
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
  const SkeletonData& data = skeleton.Data();
  auto& bonesOut = skeleton.Bones();
  for (auto& tl : bones) {
    Bone& bone = bonesOut[tl.bone];
    const BoneData& setup = data.BoneAt(tl.bone);
    float a = 0, b = 0;
    bool isScale = tl.kind == BoneTimeline::Kind::Scale;
    int i = KeyAt(tl.keys, time);
    if (i < 0) {
      // These are the neutral values: a factor of 1 for scale and an offset of 0 for the others,
      // so the switch below yields the setup value.
      a = b = isScale ? 1 : 0;
    } else if (i + 1 >= static_cast<int>(tl.keys.size())) {
      a = tl.keys[i].a;
      b = tl.keys[i].b;
    } else {
      float t = Blend(tl.keys, i, time);
      a = Lerp(tl.keys[i].a, tl.keys[i + 1].a, t);
      b = Lerp(tl.keys[i].b, tl.keys[i + 1].b, t);
    }
    switch (tl.kind) {
      case BoneTimeline::Kind::Rotate:
        // With a setup rotation of 30 and linear keys of 0 at 0 s and 90 at 1 s, time 0.5 gives
        // 75.
        bone.rotation = setup.rotation + a;
        break;
      case BoneTimeline::Kind::Translate:
        bone.x = setup.x + a;
        bone.y = setup.y + b;
        break;
      case BoneTimeline::Kind::Scale:
        bone.scaleX = setup.scaleX * a;
        bone.scaleY = setup.scaleY * b;
        break;
    }
  }
  for (auto& tl : attachments) {
    int i = KeyAt(tl.keys, time);
    // Attachments switch at their key and are not blended.
    int name = i < 0 ? data.SlotAt(tl.slot).attachment : tl.keys[i].name;
    skeleton.SetAttachment(tl.slot, name);
  }
  auto& slotsOut = skeleton.Slots();
  for (auto& tl : colors) {
    int i = KeyAt(tl.keys, time);
    Color c;
    if (i < 0)
      c = data.SlotAt(tl.slot).color;
    else if (i + 1 >= static_cast<int>(tl.keys.size()))
      c = tl.keys[i].color;
    else
      c = Color::Lerp(tl.keys[i].color, tl.keys[i + 1].color, Blend(tl.keys, i, time));
    slotsOut[tl.slot].color = c;
  }
}

void Animation::ResetKeyed(Skeleton& skeleton) const {
  const SkeletonData& data = skeleton.Data();
  for (auto& tl : bones) skeleton.SetBoneToSetupPose(tl.bone);
  for (auto& tl : attachments) skeleton.SetAttachment(tl.slot, data.SlotAt(tl.slot).attachment);
  for (auto& tl : colors) skeleton.Slots()[tl.slot].color = data.SlotAt(tl.slot).color;
}

}  // namespace engine
