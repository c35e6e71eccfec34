#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class RegionAttachment;

// Setup values of a bone, shared by every figure of one skeleton. Parents come before children.
struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

// Setup values of a slot; the list order of slots is the draw order.
struct SlotData {
  std::string name;
  int bone = 0;
  int attachment = -1;  // name id in the data's name table, -1: empty
  Color color;
};

// A figure's bone: its local pose and the world transform derived from it (skeleton space, y up).
struct Bone {
  int index = 0;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Mat3 world;
};

// A figure's slot: the attachment name it shows and that name resolved in the current skin.
struct Slot {
  int index = 0;
  int bone = 0;
  Color color;
  int attachmentName = -1;
  const RegionAttachment* attachment = nullptr;
};

}  // namespace engine
