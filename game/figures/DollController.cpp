/*
 * Dresses a skeletal figure by stacking named skins, and plays its animations and effects.
 * ChangeSkin edits the slot strings under the clothing rules; UpdateCabinedSkin then builds a
 * fresh skin from the base made in Awake, the slots and the dirt layer, and hands it to the
 * skeleton. The strings are the state and the composed skin is derived from them, so code that
 * writes slots_ or _dirty has to recompose before the change shows. Without a skeleton the strings
 * still change but nothing is composed.
 */
#include "game/figures/DollController.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Skin.h"
#include "game/audio/AudioManager.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"

POMELLE_REGISTER_COMPONENT(DollController)

namespace {

using ITEM_TYPE = Configs::ITEM_TYPE;

// The cast does not check the range. Callers that may get a value outside the slots test the
// result before indexing slots_.
constexpr int Index(ITEM_TYPE t) { return static_cast<int>(t); }

// The dress goes after the top, coat and bottom: where they carry the same attachment, the dress
// is what shows.
constexpr ITEM_TYPE kComposeOrder[] = {
    ITEM_TYPE::SKIN,      ITEM_TYPE::HAIR,  ITEM_TYPE::EYES,  ITEM_TYPE::TOP,    ITEM_TYPE::COAT,
    ITEM_TYPE::BOTTOM,    ITEM_TYPE::DRESS, ITEM_TYPE::SOCKS, ITEM_TYPE::SHOES,  ITEM_TYPE::HEAD_ACCESSORY,
    ITEM_TYPE::ACCESSORY, ITEM_TYPE::HAND,  ITEM_TYPE::MOUTH, ITEM_TYPE::EARRING};

// Counts as wearing no dress, just as an empty dress slot does; see IsWearDress.
constexpr const char* kPlainDress = "dress/dress00";
constexpr const char* kPlainTop = "top/top00";
constexpr const char* kPlainCoat = "coat/coat00";
constexpr const char* kPlainBottom = "bottom/bottom00";
// Worn under a real dress. ChangeSkin also reads the bottom's counterpart as the sign that a new
// top needs a bottom to go with it.
constexpr const char* kNoTop = "top/topnone";
constexpr const char* kNoBottom = "bottom/bottomnone";

}  // namespace

void DollController::Configure(engine::TemplateReader& reader) { reader.Bind("_listPos", _listPos); }

void DollController::Awake() {
  _skeletonAnim = engine::Ref<engine::SkeletonGraphic>(GetComponent<engine::SkeletonGraphic>());
  if (!_skeletonAnim || !_skeletonAnim->skeleton()) {
    engine::Log::Warning("DollController on ", node().Path(), ": no skeletal figure with data on the same node");
  }
  UpdateSkin();
  ShowDirtySkin(DIRTY_SKIN_STATE::NONE);
  UpdateCabinedSkin();
}

// ---- skins ------------------------------------------------------------------------------------

void DollController::AddNamedSkin(engine::Skin& target, const std::string& name) {
  const engine::SkeletonData* data = _skeletonAnim ? _skeletonAnim->data() : nullptr;
  if (!data) return;
  // A catalogue item without art yet leaves the slot's plain item showing; say so once per name
  // rather than at every change.
  if (!data->HasSkin(name)) {
    // The lookup is made for the message it logs and its result is dropped; insert reports true
    // only the first time a name is added.
    if (missing_.insert(name).second) data->FindSkin(name);
    return;
  }
  target.AddSkin(*data->FindSkin(name));
}

// Builds the bottom layer from the slots as they stand when the component wakes. Later outfit
// changes do not touch it, so it shows through wherever a slot is empty.
void DollController::UpdateSkin() {
  _charSkin = std::make_shared<engine::Skin>("character-base");
  AddNamedSkin(*_charSkin, _skindefault);
  for (const std::string& s : slots_) AddNamedSkin(*_charSkin, s);
  AddNamedSkin(*_charSkin, _dirty);
}

void DollController::UpdateCabinedSkin() {
  if (!_skeletonAnim || !_skeletonAnim->skeleton()) return;
  auto skin = std::make_shared<engine::Skin>("character-combined");
  if (_charSkin) skin->AddSkin(*_charSkin);
  for (ITEM_TYPE t : kComposeOrder) {
    const std::string& name = slots_[Index(t)];
    if (!name.empty()) AddNamedSkin(*skin, name);
  }
  // Added after the clothes and the face, so the dirt covers them and stays on through outfit
  // changes.
  if (!_dirty.empty()) AddNamedSkin(*skin, _dirty);
  // Keeps a share for CombinedSkin() before the local pointer is moved into the skeleton.
  combined_ = skin;
  engine::Skeleton* skeleton = _skeletonAnim->skeleton();
  skeleton->SetSkin(std::move(skin));
  // Changing the skin alone does not refresh attachments already set on the skeleton's slots; the
  // reset takes them from the new skin.
  skeleton->SetSlotsToSetupPose();
}

std::string DollController::DefaultBottomLink() const {
  DataController* dc = DataController::Instance();
  // The code is expected to be two characters: "07" gives "bottom/bottom07". With no data
  // controller it is empty and the plain bottom is used.
  const std::string number = dc ? dc->GetDefaultBottom() : std::string();
  // A default outfit without a bottom of its own ("ne", two spaces) names no skin: wear the plain one.
  if (number.size() != 2 || number == "ne" || number == "  ") return kPlainBottom;
  return "bottom/bottom" + number;
}

void DollController::ChangeSkin(const std::string& itemSkin, ITEM_TYPE itemType) {
  switch (itemType) {
    case ITEM_TYPE::SKIN:
    case ITEM_TYPE::HAIR:
    case ITEM_TYPE::EYES:
    case ITEM_TYPE::SOCKS:
    case ITEM_TYPE::SHOES:
    case ITEM_TYPE::HEAD_ACCESSORY:
    case ITEM_TYPE::ACCESSORY:
    case ITEM_TYPE::HAND:
    case ITEM_TYPE::MOUTH:
    case ITEM_TYPE::EARRING:
      slots_[Index(itemType)] = itemSkin;
      break;
    case ITEM_TYPE::DRESS:
      slots_[Index(ITEM_TYPE::TOP)] = kNoTop;
      slots_[Index(ITEM_TYPE::BOTTOM)] = kNoBottom;
      // Recomposes too, with the old dress still in its slot; the call at the end of ChangeSkin
      // composes the final look.
      ResetCoat();
      slots_[Index(ITEM_TYPE::DRESS)] = itemSkin;
      break;
    case ITEM_TYPE::TOP:
      slots_[Index(ITEM_TYPE::DRESS)] = kPlainDress;
      // Only a bottom taken away by a dress is replaced. If the doll already wears a skirt or
      // trousers with a top, they stay.
      if (slots_[Index(ITEM_TYPE::BOTTOM)] == kNoBottom) slots_[Index(ITEM_TYPE::BOTTOM)] = DefaultBottomLink();
      slots_[Index(ITEM_TYPE::TOP)] = itemSkin;
      break;
    case ITEM_TYPE::COAT:
      // Brings back the plain top and bottom, since the dress had swapped both for the "none"
      // skins.
      if (IsWearDress()) ResetDress();
      slots_[Index(ITEM_TYPE::COAT)] = itemSkin;
      break;
    case ITEM_TYPE::BOTTOM:
      if (IsWearDress()) {
        slots_[Index(ITEM_TYPE::DRESS)].clear();
        // The dress had left "topnone" here, so without this line the new bottom would be worn
        // with no top.
        slots_[Index(ITEM_TYPE::TOP)] = kPlainTop;
      }
      slots_[Index(ITEM_TYPE::BOTTOM)] = itemSkin;
      break;
  }
  UpdateCabinedSkin();
}

void DollController::ResetDress() {
  slots_[Index(ITEM_TYPE::DRESS)].clear();
  slots_[Index(ITEM_TYPE::TOP)] = kPlainTop;
  slots_[Index(ITEM_TYPE::BOTTOM)] = kPlainBottom;
  UpdateCabinedSkin();
}

void DollController::ResetCoat() {
  slots_[Index(ITEM_TYPE::COAT)] = kPlainCoat;
  UpdateCabinedSkin();
}

// Entries follow the slot order, with the dress fourth. Blank ones are skipped when composing, so
// the base layer shows there.
void DollController::SetDefaultSkin() {
  slots_ = {"skin/skin00",
            "hair/hair00",
            "eyes/eyes00",
            "",
            "top/top00",
            "",
            "bottom/bottom00",
            "",
            "",
            "",
            "",
            "",
            "mouth/mouth00",
            ""};
}

const std::vector<std::string>& DollController::GetDollData() {
  _listData.assign(slots_.begin(), slots_.end());
  // Blanks the copy only; slots_ keeps the dirty dress and the doll goes on showing it.
  if (UserData::IsWearDirtyDress()) _listData[Index(ITEM_TYPE::DRESS)].clear();
  return _listData;
}

void DollController::SetDollData(const std::vector<std::string>& data) {
  if (data.size() < kSlotCount) {
    engine::Log::Warning("DollController: a look needs ", kSlotCount, " slots, got ", data.size());
    return;
  }
  SetDefaultSkin();
  // Extra entries are ignored, so 15 strings work and 13 are refused with the look unchanged. The
  // links are copied as given, without the dress rules of ChangeSkin, so the list has to be a
  // consistent outfit already.
  std::copy_n(data.begin(), kSlotCount, slots_.begin());
  UpdateCabinedSkin();
}

bool DollController::CheckCurrentSkin(ITEM_TYPE type, const std::string& skinName) const {
  const int i = Index(type);
  return i >= 0 && i < kSlotCount && slots_[i] == skinName;
}

const std::string& DollController::SlotSkin(ITEM_TYPE type) const {
  // Static, so the reference returned for a type outside the slots stays valid after the call.
  static const std::string kNone;
  const int i = Index(type);
  return i >= 0 && i < kSlotCount ? slots_[i] : kNone;
}

bool DollController::IsWearDress() const {
  const std::string& dress = slots_[Index(ITEM_TYPE::DRESS)];
  return !dress.empty() && dress != kPlainDress;
}

void DollController::WearDirtyDress() {
  // Goes through the dress rules, so the top, bottom and coat worn before are replaced as well.
  ChangeSkin(DataController::GetSkinLink(ITEM_TYPE::DRESS, "dressdirty"), ITEM_TYPE::DRESS);
}

void DollController::ShowDirtySkin(DIRTY_SKIN_STATE state) {
  switch (state) {
    case DIRTY_SKIN_STATE::NONE:
      _dirty = "dirty/dirty_none";
      break;
    case DIRTY_SKIN_STATE::WHITE:
      _dirty = "dirty/dirty_white";
      break;
    case DIRTY_SKIN_STATE::BLACK:
      _dirty = "dirty/dirty_black";
      break;
    case DIRTY_SKIN_STATE::UGLY_FACE:
      _dirty = "dirty/dirty_uglyface";
      break;
  }
  // The dirt is kept outside the slots, so changing it leaves the outfit strings alone.
  UpdateCabinedSkin();
}

// ---- animation --------------------------------------------------------------------------------

void DollController::ChangeAnimPose(DOLL_ANIM_STATE animState) {
  engine::AnimationState* state = _skeletonAnim ? _skeletonAnim->state() : nullptr;
  if (!state) return;
  const char* name = "Idle";
  switch (animState) {
    case DOLL_ANIM_STATE::IDLE:
      name = "Idle";
      break;
    case DOLL_ANIM_STATE::ANIM_1:
      name = "Anim1";
      break;
    case DOLL_ANIM_STATE::ANIM_2:
      name = "Anim2";
      break;
    case DOLL_ANIM_STATE::HOLD_HAND:
      name = "Anim3";
      break;
    case DOLL_ANIM_STATE::SAD:
      name = "sad";
      break;
    case DOLL_ANIM_STATE::POSE_1:
      name = "Pose1";
      break;
    case DOLL_ANIM_STATE::POSE_2:
      name = "Pose2";
      break;
    case DOLL_ANIM_STATE::POSE_3:
      name = "Pose3";
      break;
  }
  // As a string_view, == compares the characters; on the plain pointer it would compare addresses.
  const std::string_view chosen = name;
  // Idle loops. The other poses play once with nothing queued behind them, so a caller such as
  // PrinceDrama asks for IDLE itself when the pose should end.
  state->SetAnimation(0, chosen, chosen == "Idle");
  if (animState == DOLL_ANIM_STATE::IDLE) state->AddAnimation(0, "Idle", true, 0);
}

void DollController::ChangeRandomAnim(DOLL_ANIM_STATE) {
  engine::AnimationState* state = _skeletonAnim ? _skeletonAnim->state() : nullptr;
  if (!state) return;
  // The first call draws at random and later ones alternate: starting from 1 the order is Anim1,
  // Anim2, Anim1.
  if (animIndex == -1) animIndex = engine::Random::Range(0, 2);
  state->SetAnimation(0, animIndex == 1 ? "Anim1" : "Anim2", false);
  animIndex = animIndex == 1 ? 0 : 1;
  state->AddAnimation(0, "Idle", true, 0);
}

// ---- effects ----------------------------------------------------------------------------------

void DollController::ShowBlinkEffect(PROGRESS_TYPE progress, bool isLarge) {
  const int i = static_cast<int>(progress);
  // A step without a point ends here, before the sound, and this holds for the large blink too
  // although it appears at a fixed place.
  if (i < 0 || i >= static_cast<int>(_listPos.size()) || !_listPos[i]) return;
  DataController* dc = DataController::Instance();
  // With no data controller this is an empty pointer; the const reference keeps that temporary
  // alive to the end of the method.
  const std::shared_ptr<engine::Template>& effect =
      dc ? (isLarge ? dc->_largeBlinkEffect : dc->_smallBlinkEffect) : std::shared_ptr<engine::Template>();
  if (!effect) {
    engine::Log::Warning("DollController: the data store has no ", isLarge ? "large" : "small", " blink effect");
  } else if (engine::Node* copy = engine::Instantiate(*effect, &node(), false)) {
    if (isLarge) {
      copy->SetPosition({0, 0.5f, 0});
    } else {
      engine::Vec3 at = _listPos[i]->Position();
      copy->SetPosition({at.x, at.y, 0});
    }
    engine::Destroy(copy, kBlinkLifetime);
  }
  // Outside the branches above, so the sound plays even when the effect is missing.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_INDEX::BLINK, kBlinkVolume);
}

void DollController::ShowShuffleEffect() {
  DataController* dc = DataController::Instance();
  if (dc && dc->_shuffleEffect) {
    // The effect's own lifetime removes it.
    if (engine::Node* copy = engine::Instantiate(*dc->_shuffleEffect, &node(), false))
      copy->SetPosition(node().Position());
  } else {
    engine::Log::Warning("DollController: the data store has no shuffle effect");
  }
  // Runs whether or not the effect was found.
  ChangeRandomAnim(DOLL_ANIM_STATE::IDLE);
}
