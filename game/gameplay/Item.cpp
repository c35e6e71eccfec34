/*
 * Runs a catalogue tile from its setup to the tap. SetInfoItem gives it a picture and its lock
 * state, and the picture's file name serves as the item's name for marking, unlocking and
 * choosing. A tap leads to a rewarded ad, a toast or straight to GameController::ChosenItem,
 * depending on that state.
 */
#include "game/gameplay/Item.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/MediationManager.h"
#include "game/core/Utils.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/ui/UIManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Item)

namespace {

void Toast(const std::string& message) {
  if (UIManager* ui = FindManager<UIManager>()) ui->ShowToast(message);
}

}  // namespace

void Item::Configure(TemplateReader& reader) {
  reader.Bind("_border", _border);
  reader.Bind("_adsIcon", _adsIcon);
  reader.Bind("_lockIcon", _lockIcon);
  reader.Bind("_img", _img);
  reader.Read("noAdsText", noAdsText_);
  reader.Read("dailyRewardText", dailyRewardText_);
}

void Item::Awake() {
  if (auto* button = GetComponent<Button>()) button->onClick.Add([this] { OnClickItem(); });
}

void Item::SetInfoItem(std::shared_ptr<Sprite> img, Configs::ITEM_TYPE catalogueType, Configs::PROGRESS_TYPE progress,
                       bool isReward, bool isDailyReward) {
  _catalogueType = catalogueType;
  _progress = progress;
  _isReward = isReward;
  _isDailyReward = isDailyReward;
  if (_img) {
    _img->sprite = std::move(img);
    // The native size comes first, so the fit into the 100 box starts from this picture's own
    // measures and not from those of the one before.
    _img->SetNativeSize();
    Utils::SetScaleImg(_img.Get(), kPictureBox);
  }
  if (_adsIcon) _adsIcon->SetActive(_isReward);
  if (_lockIcon) _lockIcon->SetActive(_isDailyReward);
}

void Item::SetCurrentSign(const std::string& currentItemName) {
  if (_border) _border->SetActive(currentItemName == GetItemName());
}

// Asks for the border's own state, so the answer holds even while the panel around it is hidden.
bool Item::IsMarked() const { return _border && _border->ActiveSelf(); }

// The file name without folder or extension: "Items/Hair05.png" gives "Hair05". Renaming a picture
// therefore renames the item. A tile without a picture has an empty name.
std::string Item::GetItemName() const {
  if (!_img || !_img->sprite) return {};
  return _img->sprite->Path().stem().string();
}

// The ad comes before the daily reward: a tile with both flags offers the ad first.
void Item::OnClickItem() {
  if (_isReward) {
    MediationManager* mediation = FindManager<MediationManager>();
    if (!mediation) return;
    Ref<Item> self(this);
    // The answer comes later, when the tile may be gone. So the callback holds a Ref that can be
    // tested, and its own copy of the toast text, which works without the tile.
    mediation->ShowRewarded([self, noAds = noAdsText_](bool success) {
      if (!success) return Toast(noAds);
      // The list may have been rebuilt while the ad played; the old tile's unlock is dropped.
      if (!self || !self->GetNode()->ActiveInHierarchy()) return;
      Item& tile = *self.Get();
      tile._isReward = false;
      if (tile._adsIcon) tile._adsIcon->SetActive(false);
      const std::string name = tile.GetItemName();
      // The unlock is stored before the item is chosen, and the cleared flag lets the next tap
      // choose it without an ad.
      if (DataController* data = DataController::Instance())
        data->UnlockRewardItem(tile._progress, name, tile._catalogueType);
      if (GameController* game = GameController::Instance())
        game->ChosenItem(name, tile._catalogueType, tile._progress, true);
    });
    return;
  }
  if (_isDailyReward) return Toast(dailyRewardText_);
  if (GameController* game = GameController::Instance())
    game->ChosenItem(GetItemName(), _catalogueType, _progress, false);
}
