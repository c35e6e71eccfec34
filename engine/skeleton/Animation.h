#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Curve.h"

namespace engine {

class Skeleton;

// Keys of a bone timeline: rotate uses `a` (degrees added to the setup rotation); translate adds
// (a, b) to the setup position; scale multiplies the setup scale by (a, b).
struct BoneKey {
  float time = 0;
  float a = 0, b = 0;
  Curve curve;  // towards the next key
};

struct BoneTimeline {
  enum class Kind { Rotate, Translate, Scale };
  int bone = 0;
  Kind kind = Kind::Rotate;
  std::vector<BoneKey> keys;  // by time
};

struct AttachmentKey {
  float time = 0;
  int name = -1;  // name id, -1: empty
};

struct ColorKey {
  float time = 0;
  Color color;
  Curve curve;
};

struct SlotAttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct SlotColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;
};

// Timelines of one named animation. Applying writes only the properties it keys, so a higher track
// applied later overrides a lower one exactly where both key the same bone or slot property.
// Before its first key a timeline gives the setup value.
class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotAttachmentTimeline> attachments;
  std::vector<SlotColorTimeline> colors;

  void Apply(Skeleton& skeleton, float time) const;
  // Puts what this animation keys back to the setup pose (when it stops playing).
  void ResetKeyed(Skeleton& skeleton) const;
};

}  // namespace engine
