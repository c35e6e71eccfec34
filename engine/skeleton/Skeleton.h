#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonParts.h"

namespace engine {

class RegionAttachment;
class SkeletonData;
class Skin;

// One figure's pose over shared SkeletonData: bones with local and world transforms, slots with
// the attachment name and colour they show. A slot's picture is its attachment name looked up in
// the current skin (then the data's "default" skin), so changing the skin changes what every slot
// shows at once.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  // A skin of the data by name: false, with one warning and the skin unchanged, when unknown.
  bool SetSkin(std::string_view name);
  // A combined skin (or none). A skin of another skeleton's data is refused with a warning.
  void SetSkin(std::shared_ptr<const Skin> skin);
  const Skin* GetSkin() const { return skin_.get(); }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void SetBoneToSetupPose(int bone);

  // nameId -1 empties the slot. Resolves in the current skin only when the name changes.
  void SetAttachment(int slot, int nameId);
  // By names; an empty attachment name empties the slot. False for an unknown slot.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  const RegionAttachment* ResolveAttachment(int slot, int nameId) const;

  // Bones' world transforms (skeleton space, y up) from their local values, parents first.
  void UpdateWorldTransform();

 private:
  void ResolveAll();

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const Skin> skin_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace engine
