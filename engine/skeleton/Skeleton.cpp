/*
 * Keeps one figure's pose as two vectors that run parallel to the bones and slots of the shared
 * data, so an index means the same in both. The constructor copies the links, takes the setup pose
 * and computes world transforms once. After that, a change to a bone's local values shows only
 * after UpdateWorldTransform, while slots keep a resolved attachment pointer that is refreshed
 * when the name or the skin changes.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->BoneCount());
  slots_.resize(data_->SlotCount());
  for (int i = 0; i < data_->BoneCount(); ++i) {
    bones_[i].index = i;
    bones_[i].parent = data_->BoneAt(i).parent;
  }
  for (int i = 0; i < data_->SlotCount(); ++i) {
    slots_[i].index = i;
    slots_[i].bone = data_->SlotAt(i).bone;
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = data_->FindSkin(name);
  if (!skin) return false;
  // Shares ownership with the data, which owns its skins.
  SetSkin(std::shared_ptr<const Skin>(data_, skin));
  return true;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
  // A null skin is accepted and leaves only the default skin to resolve from; a skin whose Data()
  // is null is accepted too.
  if (skin && skin->Data() && skin->Data() != data_.get()) {
    Log::Warning("skeleton \"", data_->Name(), "\": skin \"", skin->Name(), "\" is of another skeleton; not set");
    return;
  }
  skin_ = std::move(skin);
  ResolveAll();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (int i = 0; i < static_cast<int>(bones_.size()); ++i) SetBoneToSetupPose(i);
}

void Skeleton::SetBoneToSetupPose(int bone) {
  const BoneData& d = data_->BoneAt(bone);
  Bone& b = bones_[bone];
  b.x = d.x;
  b.y = d.y;
  b.rotation = d.rotation;
  b.scaleX = d.scaleX;
  b.scaleY = d.scaleY;
}

void Skeleton::SetSlotsToSetupPose() {
  for (auto& s : slots_) {
    const SlotData& d = data_->SlotAt(s.index);
    s.color = d.color;
    s.attachmentName = d.attachment;
    s.attachment = ResolveAttachment(s.index, d.attachment);
  }
}

void Skeleton::SetAttachment(int slot, int nameId) {
  Slot& s = slots_[slot];
  // The cached pointer still fits an unchanged name, because SetSkin resolves every slot again
  // through ResolveAll.
  if (s.attachmentName == nameId) return;
  s.attachmentName = nameId;
  s.attachment = ResolveAttachment(slot, nameId);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
  int i = data_->FindSlotIndex(slot);
  if (i < 0) return false;
  // A name that was never interned also gives -1, so it empties the slot and the call still
  // returns true.
  int id = attachment.empty() ? -1 : data_->NameId(attachment);
  slots_[i].attachmentName = id;
  slots_[i].attachment = ResolveAttachment(i, id);
  return true;
}

const RegionAttachment* Skeleton::ResolveAttachment(int slot, int nameId) const {
  if (nameId < 0) return nullptr;
  if (skin_) {
    // A miss in the current skin is not final: the lookup goes on to the default skin with the
    // same slot and name id.
    if (auto* a = skin_->GetAttachment(slot, nameId)) return a;
  }
  if (auto* d = data_->DefaultSkin()) return d->GetAttachment(slot, nameId);
  return nullptr;
}

void Skeleton::ResolveAll() {
  for (auto& s : slots_) s.attachment = ResolveAttachment(s.index, s.attachmentName);
}

void Skeleton::UpdateWorldTransform() {
  // One pass is enough because a parent stands before its children: a bone at index 2 with parent
  // 0 reads a world transform already renewed in this pass.
  for (auto& b : bones_) {
    Mat3 local = Mat3::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    b.world = b.parent < 0 ? local : bones_[b.parent].world * local;
  }
}

}  // namespace engine
